/*
 * Keeps one connection to the spectrometer, lends it out by leases and replaces it when it fails.
 * Requests collect in request_, and a single Reconnect task works them off under the same lock
 * that a lease holds, so a connection is not replaced while it is lent. That task repeats until a
 * device is open and its wavelengths make sense, then wakes those waiting in Acquire. A failure on
 * the way leads to another restart of the USB devices, and only the first of an outage is logged.
 */
#include "instrument/spectrometer/SpectrometerLink.hpp"

#include <algorithm>
#include <utility>

#include "instrument/spectrometer/Stop.hpp"
#include "model/DeviceProfile.hpp"
#include "platform/System.hpp"
#include "platform/Usb.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kSettleTime = 1s;
constexpr Duration kReopenDelay = 200ms;
constexpr Duration kTimeBetweenRestarts = 1s;
constexpr Duration kLongestWaitForDevice = 10s;

constexpr auto kConfigPlace = "SpectrometerLink.Getconfig();";

// No reply has a checksum, so only its sense tells a configuration from garbage.
bool CanBeWavelengths(const Samples& table) {
    // Both limits are exclusive, and a NaN fails them. The second test refuses equal or falling
    // neighbours, such as 250.0 followed by 250.0.
    return std::ranges::all_of(table, [](double nm) { return nm > 0 && nm < 10'000; }) &&
           std::ranges::adjacent_find(table, std::greater_equal()) == table.end();
}

}  // namespace

SpectrometerLink::SpectrometerLink(Runtime& runtime, UsbHost& usb, System& system,
                                   DeviceProfile& device)
    : runtime_(runtime),
      usb_(usb),
      system_(system),
      device_(device),
      spectrometerLock_(runtime.dispatcher()),
      changed_(runtime) {}

void SpectrometerLink::Connect() {
    Demand(Request::Connect);
}

void SpectrometerLink::RestartUSB() {
    Demand(Request::Restart);
}

Task<SpectrometerLink::Lease> SpectrometerLink::Acquire(std::stop_token stop) {
    // Without this a stop would go unnoticed until the connection came or the wait ran out.
    const std::stop_callback onStop(stop, [this] { changed_.NotifyAll(); });
    const Condition::Test decided = [&] { return IsReady() || stop.stop_requested(); };
    co_await changed_.Until(decided, kLongestWaitForDevice);
    ThrowIfStopped(stop);
    if (!IsReady()) {
        throw Failure("The spectrometer is not connected.");
    }
    // Turns are taken in order, so a replacement asked for from here on comes after this lease.
    Mutex::Guard turn = co_await spectrometerLock_.Lock();
    co_return Lease{std::move(turn), &*connection_};
}

void SpectrometerLink::Recover() {
    // A reconnection under way is enough; RestartUSB would add another restart to it.
    if (!connecting_) {
        RestartUSB();
    }
}

void SpectrometerLink::LogOutage(const std::exception& failure, const QString& place) {
    if (!std::exchange(outageLogged_, true)) {
        runtime_.log().ExceptionLogging(failure, place);
    }
}

void SpectrometerLink::Demand(Request request) {
    // A pending request gives way only to a greater one. While Reconnect runs it is not spawned
    // again, since its loop picks the request up.
    request_ = std::max(request_, request);
    if (!std::exchange(connecting_, true)) {
        runtime_.Spawn(Reconnect());
    }
}

Task<> SpectrometerLink::Reconnect() {
    const Mutex::Guard turn = co_await spectrometerLock_.Lock();
    const bool outageWasKnown = outageLogged_;
    while (request_ != Request::None) {
        connection_.reset();
        // Cleared before the waits of this pass, so that a request made during them starts another
        // pass.
        if (std::exchange(request_, Request::None) == Request::Restart) {
            co_await RunRestartScript();
        }
        try {
            connection_.emplace(runtime_, co_await Discover(), device_.MaxCountValue());
            co_await SetCoefficients();
        } catch (const std::exception& failure) {
            LogOutage(failure, kConfigPlace);
            // There is no limit to the attempts; each failure leads to a restart and a new search.
            request_ = Request::Restart;
        }
    }
    // An outage that showed in a scan is over only when a measurement succeeds.
    outageLogged_ = outageWasKnown;
    connecting_ = false;
    changed_.NotifyAll();
}

Task<std::shared_ptr<UsbDevice>> SpectrometerLink::Discover() {
    std::shared_ptr<UsbDevice> device;
    QStringList ids = co_await Find();
    if (ids.isEmpty()) {
        co_await RunRestartScript();
        ids = co_await Find();
        if (!ids.isEmpty()) {
            device = co_await usb_.Open(ids.first());
        }
    } else {
        device = co_await usb_.Open(ids.first());
        // The wait also follows a successful open, before the first command is sent.
        co_await runtime_.Delay(kSettleTime);
        if (!device) {
            co_await RunRestartScript();
            co_await runtime_.Delay(kSettleTime);
            ids = co_await Find();
        }
        if (!device && !ids.isEmpty()) {
            co_await runtime_.Delay(kReopenDelay);
            device = co_await usb_.Open(ids.first());
        }
    }
    if (!device) {
        throw Failure(ids.isEmpty() ? "No spectrometer is attached."
                                    : "The spectrometer cannot be opened.");
    }
    co_return device;
}

Task<QStringList> SpectrometerLink::Find() {
    return usb_.Find(SpectrometerProtocol::kVendorId, SpectrometerProtocol::kProductId);
}

Task<> SpectrometerLink::RunRestartScript() {
    // If the last script ended 300 ms ago, this waits the remaining 700 ms.
    co_await runtime_.Delay(scriptEnded_ + kTimeBetweenRestarts - runtime_.clock().Now());
    try {
        co_await system_.RunScript(BoardScript::RestartUsbDevices);
    } catch (const std::exception& failure) {
        // A script that fails does not end the attempt, as the device may still be found.
        if (!std::exchange(scriptFailureLogged_, true)) {
            runtime_.log().ExceptionLogging(failure, "RestartUSB");
        }
    }
    scriptEnded_ = runtime_.clock().Now();
}

Task<> SpectrometerLink::SetCoefficients() {
    std::optional<SpectrometerProtocol::Coefficients> coefficients;
    try {
        coefficients = co_await connection_->GetConfig();
    } catch (const std::exception& failure) {
        LogOutage(failure, kConfigPlace);
    }
    // The second try stands outside the handler, as co_await is not allowed within one. If it
    // fails too, the exception reaches Reconnect.
    if (!coefficients) {
        coefficients = co_await connection_->GetConfig();
    }
    Samples table = SpectrometerProtocol::WavelengthTable(*coefficients);
    if (!CanBeWavelengths(table)) {
        throw Failure("The spectrometer's wavelength coefficients make no sense.");
    }
    device_.SetWavelengths(std::move(table));
}

}  // namespace Quorvalette
