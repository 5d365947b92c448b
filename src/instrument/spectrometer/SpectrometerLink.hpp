#pragma once

#include <optional>
#include <stop_token>

#include "instrument/spectrometer/SpectrometerCommunication.hpp"
#include "runtime/Condition.hpp"
#include "runtime/Mutex.hpp"

namespace Quorvalette {

class DeviceProfile;
class System;
class UsbHost;

/// Keeps the one connection to the spectrometer: finds the device, fills the wavelength table from
/// it, lends it to one user at a time, and replaces it when the USB side has to be restarted.
class SpectrometerLink {
public:
    /// The connection is neither used by others nor replaced while this exists.
    struct Lease {
        Mutex::Guard turn;
        SpectrometerCommunication* spectrometer;
    };

    SpectrometerLink(Runtime& runtime, UsbHost& usb, System& system, DeviceProfile& device);

    /// Closes the connection, if there is one, and tries for a new one until it stands. Returns at
    /// once.
    void Connect();

    /// The same, with the USB restart script in between.
    void RestartUSB();

    /// The device is open and its wavelengths are known.
    [[nodiscard]] bool IsReady() const { return connection_ && !connecting_; }

    /// Throws ReadingStopped on a stop, and Failure when the device stays away for some seconds.
    Task<Lease> Acquire(std::stop_token stop);

    /// Restarts the USB side after a failed exchange, unless that is under way.
    void Recover();

    /// Only the first failure until OutageEnded() is written, so that the log cannot fill the disk.
    void LogOutage(const std::exception& failure, const QString& place);
    void OutageEnded() { outageLogged_ = false; }

private:
    enum class Request { None, Connect, Restart };

    void Demand(Request request);
    Task<> Reconnect();
    Task<std::shared_ptr<UsbDevice>> Discover();
    Task<QStringList> Find();
    Task<> RunRestartScript();
    Task<> SetCoefficients();

    Runtime& runtime_;
    UsbHost& usb_;
    System& system_;
    DeviceProfile& device_;
    Mutex spectrometerLock_;
    Condition changed_;
    std::optional<SpectrometerCommunication> connection_;
    Request request_ = Request::None;
    Instant scriptEnded_;
    bool connecting_ = false;
    bool outageLogged_ = false;
    bool scriptFailureLogged_ = false;
};

}  // namespace Quorvalette
