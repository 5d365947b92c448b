#pragma once

#include "platform/Platform.hpp"
#include "simulator/SimulatedAudio.hpp"
#include "simulator/SimulatedCoprocessor.hpp"
#include "simulator/SimulatedDisk.hpp"
#include "simulator/SimulatedDrives.hpp"
#include "simulator/SimulatedGps.hpp"
#include "simulator/SimulatedHttp.hpp"
#include "simulator/SimulatedSpectrometer.hpp"
#include "simulator/SimulatedSystem.hpp"
#include "simulator/SimulatedTimeServer.hpp"
#include "simulator/SimulatedWifi.hpp"

namespace Quorvalette::Simulation {

enum class Fault {
    // Of the spectrometer.
    Unplugged,
    Silent,
    ShortReply,
    Garbage,

    /// The co-processor leaves the USB bus.
    LinkLost,

    /// Ten minutes pass with nothing running, and every open device is dead afterwards. Only the
    /// virtual clock can skip them.
    Sleep,

    FlatBattery,
    Overheating,
    FullDisk,
};

/// "unplugged", "short reply", "flat battery" and so on.
std::optional<Fault> FaultNamed(const QString& name);

/// The whole instrument in software: owns the twin of every outside thing and wires them together.
class Simulator {
public:
    Simulator(Runtime& runtime, int deviceType);

    [[nodiscard]] const Platform& platform() const { return platform_; }

    /// A fault lasts until it is cleared; sleep is over at once.
    void SetFault(Fault fault, bool present = true);

    /// Gives a data folder that no start has used yet, new or empty, the factory calibration, and
    /// creates it if need be. Call it only while the folder's lock is held. Throws Failure.
    void PrepareDataFolder(const QString& path);

    [[nodiscard]] Optics& optics() { return optics_; }
    [[nodiscard]] SimulatedSpectrometer& spectrometer() { return spectrometer_; }
    [[nodiscard]] SimulatedCoprocessor& coprocessor() { return coprocessor_; }
    [[nodiscard]] SimulatedGps& gps() { return gps_; }
    [[nodiscard]] SimulatedSerialHost& serial() { return serial_; }
    [[nodiscard]] SimulatedDisk& disk() { return disk_; }
    [[nodiscard]] SimulatedDrives& drives() { return drives_; }
    [[nodiscard]] SimulatedSystem& system() { return system_; }
    [[nodiscard]] SimulatedAudio& audio() { return audio_; }
    [[nodiscard]] SimulatedHttp& http() { return http_; }
    [[nodiscard]] SimulatedTimeServer& timeServer() { return timeServer_; }
    [[nodiscard]] SimulatedWifi& wifi() { return wifi_; }

private:
    void Sleep();

    Runtime& runtime_;
    int deviceType_;
    Optics optics_;
    SimulatedSpectrometer spectrometer_;
    SimulatedCoprocessor coprocessor_;
    SimulatedGps gps_;
    SimulatedSerialHost serial_;
    SimulatedDisk disk_;
    SimulatedDrives drives_;
    SimulatedSystem system_;
    SimulatedAudio audio_;
    SimulatedHttp http_;
    SimulatedTimeServer timeServer_;
    SimulatedWifi wifi_;
    Platform platform_;
};

}  // namespace Quorvalette::Simulation
