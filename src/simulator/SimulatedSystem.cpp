/*
 * Stands in for the board's system services and changes only its own state and the simulated
 * clock, never the host's time or power. Every request first makes sure that the services are
 * there, so a refused one leaves no trace. Tests follow what happened through the signals and the
 * run counts.
 */
#include "simulator/SimulatedSystem.hpp"

#include <QSettings>

#include "runtime/Failure.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr Duration kScriptTime = 200ms;

}  // namespace

Task<> SimulatedSystem::RunScript(BoardScript script) {
    RequireServices();
    // Counted at the start, so a script that is still running is included.
    ++runCounts_[script];
    emit ScriptStarted(script);
    co_await clock_.Delay(kScriptTime);
}

Task<> SimulatedSystem::BeginShutdown(ShutdownKind kind, Duration delay) {
    RequireServices();
    shutdown_ = {kind, delay};
    emit ShutdownRequested();
    co_return;
}

Task<> SimulatedSystem::SetSystemDateTime(QDateTime time) {
    RequireServices();
    clock_.ShiftWallTimeTo(time);
    co_return;
}

Task<QStringList> SimulatedSystem::SupportedTimeZones() {
    RequireServices();
    QStringList names;
    for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
        // Leaves out the bare offsets that Qt adds to the zone database.
        if (id.contains('/') || id == "UTC") {
            names.append(QString::fromLatin1(id));
        }
    }
    co_return names;
}

Task<> SimulatedSystem::ChangeTimeZone(QString name) {
    RequireServices();
    // Checked before anything changes, so an unknown name reaches neither the clock nor the file.
    if (!QTimeZone::isTimeZoneIdAvailable(name.toUtf8())) {
        throw Failure("Unknown time zone: " + name);
    }
    clock_.SetTimeZone(QTimeZone(name.toUtf8()));
    if (!zoneFile_.isEmpty()) {
        // The temporary QSettings writes the file when it is destroyed at the end of this
        // statement.
        QSettings(zoneFile_, QSettings::IniFormat).setValue("zone", name);
    }
    co_return;
}

void SimulatedSystem::KeepTimeZoneIn(const QString& file) {
    zoneFile_ = file;
    const QByteArray name = QSettings(file, QSettings::IniFormat).value("zone").toByteArray();
    // Unlike ChangeTimeZone, a name that Qt does not know is passed over quietly and the clock
    // keeps its zone.
    if (QTimeZone::isTimeZoneIdAvailable(name)) {
        clock_.SetTimeZone(QTimeZone(name));
    }
}

Task<> SimulatedSystem::AutoUpdateTimeZone(Duration /*limit*/) {
    RequireServices();
    co_return;
}

Task<> SimulatedSystem::SetBrightnessLevel(double level) {
    RequireServices();
    brightness_ = level;
    co_return;
}

int SimulatedSystem::RunCount(BoardScript script) const {
    // Looks before it reads, because at() throws for a script that never ran.
    return runCounts_.contains(script) ? runCounts_.at(script) : 0;
}

void SimulatedSystem::RequireServices() const {
    if (servicesMissing_) {
        throw Failure("The system service is missing.");
    }
}

}  // namespace Quorvalette::Simulation
