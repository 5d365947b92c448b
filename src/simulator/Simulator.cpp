/*
 * Assembles the simulated instrument and breaks it on request. The constructor attaches the serial
 * lines and passes lamp changes on to the optics, which the spectrometer is also given, and drive
 * changes on to the disk. SetFault hands each fault to the part it concerns, and PrepareDataFolder
 * works on the simulated disk alone.
 */
#include "simulator/Simulator.hpp"

#include "model/BoardFolder.hpp"
#include "model/DeviceProfile.hpp"
#include "model/LocalFolder.hpp"
#include "model/Xml.hpp"
#include "model/XmlIO.hpp"
#include "runtime/VirtualClock.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr Duration kSleepTime = 10min;
constexpr double kFlatBatteryVolts = 6.2;
constexpr double kOverheatedCelsius = 70;

}  // namespace

std::optional<Fault> FaultNamed(const QString& name) {
    // The order must be that of the Fault enumerators, since the index is cast: "short reply" is
    // at 2, as is Fault::ShortReply. An unknown name gives no fault.
    const QStringList names{"unplugged", "silent",       "short reply", "garbage",  "link lost",
                            "sleep",     "flat battery", "overheating", "full disk"};
    const qsizetype index = names.indexOf(name);
    return index < 0 ? std::nullopt : std::optional(static_cast<Fault>(index));
}

// Members are built in the order of their declaration: optics_ comes before the spectrometer that
// needs it, and platform_ comes last, after all it is given.
Simulator::Simulator(Runtime& runtime, int deviceType)
    : runtime_(runtime),
      deviceType_(deviceType),
      spectrometer_(runtime, optics_, deviceType),
      coprocessor_(runtime),
      gps_(runtime.clock(), BoardSettings().gpsPort),
      system_(runtime.clock()),
      audio_(runtime.clock()),
      http_(runtime.clock()),
      timeServer_(runtime.clock()),
      wifi_(runtime),
      platform_{disk_, spectrometer_, serial_, system_, audio_,
                http_, timeServer_,   drives_, wifi_} {
    serial_.Attach(coprocessor_.line());
    if (DeviceProfile(deviceType).HasGps()) {
        serial_.Attach(gps_.line());
    }
    if (runtime.virtualClock() != nullptr) {
        disk_.SkipSyncs();
    }
    // The connections capture this without a context object. They end with their senders, which
    // are members declared after optics_ and disk_ and so are destroyed first.
    QObject::connect(&coprocessor_, &SimulatedCoprocessor::LampsChanged,
                     [this](bool top, bool bottom) {
                         optics_.topLampLit = top;
                         optics_.bottomLampLit = bottom;
                     });
    QObject::connect(
        &drives_, &SimulatedDrives::PresenceChanged,
        [this](const QString& folder, bool present) { disk_.SetPresent(folder, present); });
}

void Simulator::SetFault(Fault fault, bool present) {
    using Reply = SimulatedSpectrometer::Fault;
    BoardCircuits& circuits = coprocessor_.circuits();
    switch (fault) {
        case Fault::Unplugged:
            return spectrometer_.SetPlugged(!present);
        case Fault::Silent:
            // The three reply faults share one setter, and clearing any of them passes None,
            // whichever was set.
            return spectrometer_.SetFault(present ? Reply::Silent : Reply::None);
        case Fault::ShortReply:
            return spectrometer_.SetFault(present ? Reply::ShortReply : Reply::None);
        case Fault::Garbage:
            return spectrometer_.SetFault(present ? Reply::Garbage : Reply::None);
        case Fault::LinkLost:
            return coprocessor_.line().SetPlugged(!present);
        case Fault::Sleep:
            return present ? Sleep() : void();
        case Fault::FlatBattery:
            // Clearing restores the usual value, not one that was set in the circuits before the
            // fault.
            circuits.batteryVolts = present ? kFlatBatteryVolts : BoardCircuits::kUsualBatteryVolts;
            return;
        case Fault::Overheating:
            circuits.boardCelsius =
                present ? kOverheatedCelsius : BoardCircuits::kUsualBoardCelsius;
            return;
        case Fault::FullDisk:
            return disk_.SetFull(present);
    }
}

// A folder made by hand or by the system before the first start is as new as one that is not there.
// The file is written aside and renamed, so that a full disk leaves no calibration rather than an
// empty one, which would stand for a calibration of zeros at every later start.
void Simulator::PrepareDataFolder(const QString& path) {
    const QString main = LocalFolder::kCalibrationFile;
    const QString settings = LocalFolder::kSettingsFile;
    for (const QString& name : {main, XmlIO::BackupName(main), settings,
                                XmlIO::BackupName(settings), QString(LocalFolder::kCombinedFile)}) {
        // One of these files is enough to mark the folder as used, even settings without a
        // calibration.
        if (disk_.Exists(path + "/" + name)) {
            return;
        }
    }
    const QString aside = path + "/" + XmlIO::TempName(main);
    disk_.CreateFolder(path);
    try {
        disk_.Write(aside, WriteXml(FactoryCalibration(deviceType_)));
    } catch (const FileFailure&) {
        // Removes what a broken write may have left, then lets the caller see the failure.
        disk_.Remove(aside);
        throw;
    }
    disk_.Rename(aside, path + "/" + main);
    // Comes after the rename, so that the new name is what gets synced.
    disk_.SyncFolder(path);
}

void Simulator::Sleep() {
    if (VirtualClock* clock = runtime_.virtualClock()) {
        clock->Jump(kSleepTime);
    }
    coprocessor_.PowerCycle();
    // A spectrometer that is already unplugged must stay so; the second call would otherwise plug
    // it in.
    if (spectrometer_.IsPlugged()) {
        spectrometer_.SetPlugged(false);
        spectrometer_.SetPlugged(true);
    }
}

}  // namespace Quorvalette::Simulation
