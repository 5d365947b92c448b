/*
 * Runs one measuring job at a time, from the tap or scan to the return to idle. Start() sets the
 * phase and spawns Work(), which repeats the job for as long as a restart is pending and tidies up
 * at its end. Stopping and restarting only change the phase and stop the engine; Work() reads the
 * phase once the job has come back and decides from it. Saves of live measurements run as tasks of
 * their own beside it, woken through liveChanged_ when the engine delivers or the run goes idle.
 */
#include "shell/measuring/MeasurementWorkflow.hpp"

#include <QScopeGuard>

#include <utility>

#include "instrument/spectrometer/Spectrometer.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "shell/measuring/MeasurementSaver.hpp"
#include "shell/measuring/ModeSelection.hpp"
#include "shell/measuring/StatusText.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kWaitBeforeIdle = 200ms;
constexpr Duration kWaitInScopeMode = 100ms;
constexpr Duration kWaitAfterScannedTag = 300ms;

constexpr auto kWorkPlace = "SingleMeasurement, savefullmeasurement";

}  // namespace

MeasurementWorkflow::MeasurementWorkflow(Runtime& runtime, Spectrometer& engine, LampSwitch& lamps,
                                         MeasurementSaver& saver, StatusText& status,
                                         const DeviceProfile& device, AppSettings& settings)
    : runtime_(runtime),
      engine_(engine),
      lamps_(lamps),
      saver_(saver),
      status_(status),
      device_(device),
      settings_(settings),
      series_(runtime, engine, saver, status, settings, [this] { return Tag(); }),
      blinker_(runtime.clock()),
      liveChanged_(runtime) {
    connect(&blinker_, &Blinker::Changed, this, &MeasurementWorkflow::changed);
    // The measurement is stored before the waiting saves are woken, since they test it as soon as
    // they run.
    connect(&engine, &Spectrometer::RunDelivered, this, [this](const MeasurementPtr& measurement) {
        liveMeasurement_ = measurement;
        liveChanged_.NotifyAll();
        emit BeepWanted();
    });
    // A scan disables the button, but a wait for a missing device has to be stoppable.
    connect(&engine, &Spectrometer::ObstacleChanged, this, [this] {
        // No move leads back from Running to a scan phase, so the button can stop the run even
        // after the obstacle has cleared.
        if (phase_ == Phase::RunningForScan) {
            MoveTo(Phase::Running);
        } else if (phase_ == Phase::RestartingForScan) {
            MoveTo(Phase::Restarting);
        }
        emit changed();
    });
}

// Staying in the same phase is not a move, and MoveTo() lets it through without asking here. From
// Stopping the only way is to Idle, so a restart cannot bring a stopped run back.
bool MeasurementWorkflow::MayMove(Phase from, Phase to) {
    using enum Phase;
    switch (from) {
        case Idle:
            return to == Running || to == RunningForScan;
        case Running:
            return to == Restarting || to == Stopping || to == Idle;
        case RunningForScan:
            return to == Running || to == RestartingForScan || to == Stopping || to == Idle;
        case Restarting:
            return to == Running || to == Stopping || to == Idle;
        case RestartingForScan:
            return to == RunningForScan || to == Restarting || to == Stopping || to == Idle;
        case Stopping:
            return to == Idle;
    }
    return false;
}

bool MeasurementWorkflow::IsButtonEnabled() const {
    return !heldBack_ &&
           (phase_ == Phase::Idle || phase_ == Phase::Running || phase_ == Phase::Restarting);
}

bool MeasurementWorkflow::IsForScan() const {
    return phase_ == Phase::RunningForScan || phase_ == Phase::RestartingForScan;
}

void MeasurementWorkflow::MoveTo(Phase next) {
    if (next != phase_ && !MayMove(phase_, next)) {
        qFatal("The measurement workflow cannot go from phase %d to phase %d.",
               static_cast<int>(phase_), static_cast<int>(next));
    }
    phase_ = next;
}

void MeasurementWorkflow::HoldBack(bool held) {
    heldBack_ = held;
    emit changed();
}

void MeasurementWorkflow::ToggleReading() {
    emit BeepWanted();
    if (StartedReading()) {
        StopReading();
        return;
    }
    newMeasurementTag.clear();
    if (settings_.LivePreview) {
        // Live comes first: with automatic saving on as well, the series runs inside the live
        // reading, and a count of 0 then just gives it no steps.
        Start(Kind::Live);
    } else if (settings_.AutoSaveMode && settings_.AutoSaveHowMany <= 0) {
        // A series of no measurements would end at once, and the tap would seem lost.
        status_.ShowEmptySeries();
    } else {
        Start(settings_.AutoSaveMode ? Kind::Series : Kind::Single);
    }
}

void MeasurementWorkflow::save() {
    runtime_.Spawn(kWorkPlace, SaveShown());
}

// The typed characters are taken out, so that the next scan starts empty. Outside a live preview
// an idle workflow starts a single measurement with them. With steps of a series left, a new tag
// replaces the one before: after scans A and B the remaining steps get B. While a single
// measurement for A runs, B is ignored.
void MeasurementWorkflow::MeasureForTag() {
    const QString tag = std::exchange(newMeasurementTag, {});
    if (!StartedReading() && !settings_.LivePreview) {
        scannedTag_ = tag;
        Start(Kind::Single, Phase::RunningForScan);
        return;
    }
    if (!StartedReading()) {
        Start(Kind::Live);
    }
    const bool inSeries = series_.HasStepsLeft();
    if (settings_.LivePreview && !inSeries) {
        runtime_.Spawn(kWorkPlace, SaveNext(tag));
    } else if (inSeries || !scannedTag_) {
        scannedTag_ = tag;
    }
}

void MeasurementWorkflow::StopReading() {
    if (StartedReading()) {
        // The phase changes before the engine is stopped, so Work() finds Stopping and does not
        // begin again.
        if (!IsStopping()) {
            MoveTo(Phase::Stopping);
        }
        emit changed();
        engine_.StopMeasurement();
    }
}

void MeasurementWorkflow::RestartReading() {
    if (!StartedReading()) {
        return;
    }
    if (phase_ == Phase::Running) {
        MoveTo(Phase::Restarting);
    } else if (phase_ == Phase::RunningForScan) {
        MoveTo(Phase::RestartingForScan);
    }
    engine_.StopMeasurement();
}

void MeasurementWorkflow::Start(Kind kind, Phase phase) {
    MoveTo(phase);
    status_.dismiss();
    if (kind == Kind::Live) {
        blinker_.BlinkWhileReading();
    }
    // The lamp goes on first; the screen shows the change at its next frame either way.
    runtime_.Spawn(kWorkPlace, Work(kind));
    emit changed();
}

void MeasurementWorkflow::FixMode(Kind kind) {
    const QStringList offered = OfferedModes(device_, kind == Kind::Live);
    // Scope is never in the offered list, yet it may stay; another mode that is not on offer gives
    // way to the first that is.
    if (!offered.contains(settings_.Mode) && settings_.Mode != Modes::Scope) {
        settings_.Mode = offered.first();
        emit ModeFixed();
    }
}

Task<> MeasurementWorkflow::Work(Kind kind) {
    // Runs however the job ends. Idle is set before the wake-up, because the waiting saves ask
    // StartedReading() and would otherwise go on waiting.
    const auto idle = qScopeGuard([this] {
        lamps_.ShutOffLights();
        newMeasurementTag.clear();
        scannedTag_.reset();
        MoveTo(Phase::Idle);
        blinker_.Stop();
        liveChanged_.NotifyAll();
        emit changed();
    });
    do {
        BeginAgain();
        liveMeasurement_.reset();
        FixMode(kind);
        if (kind == Kind::Single) {
            co_await SingleMeasurementWork();
        } else if (kind == Kind::Series) {
            co_await series_.AutoMeasurementWork();
        } else {
            co_await StartReadingData();
        }
    } while (phase_ == Phase::Restarting || phase_ == Phase::RestartingForScan);
}

void MeasurementWorkflow::BeginAgain() {
    if (phase_ == Phase::Restarting) {
        MoveTo(Phase::Running);
    } else if (phase_ == Phase::RestartingForScan) {
        MoveTo(Phase::RunningForScan);
    }
}

Task<> MeasurementWorkflow::SingleMeasurementWork() {
    const MeasurementPtr measurement = co_await engine_.StartMeasurement();
    // Without a result the phase is left alone, so a pending restart makes Work() go round again.
    if (!measurement) {
        co_return;
    }
    // A measurement that could not be saved stays on the screen, where it can still be read.
    if (settings_.Mode == Modes::Scope) {
        co_await runtime_.Delay(kWaitInScopeMode);
    } else if (co_await saver_.SaveFullMeasurement(measurement, Tag())) {
        engine_.DeleteTrace();
    }
    co_await runtime_.Delay(kWaitBeforeIdle);
    // The tap has had its measurement, whatever mode was picked since.
    BeginAgain();
}

Task<> MeasurementWorkflow::StartReadingData() {
    // The token is taken ahead of the series, so a stop during the series also keeps the live
    // reading from starting.
    const std::stop_token stop = engine_.StopToken();
    if (settings_.AutoSaveMode) {
        co_await series_.AutoMeasurementWork();
    }
    if (!stop.stop_requested()) {
        co_await engine_.StartMeasurement();
    }
}

Task<> MeasurementWorkflow::SaveShown() {
    co_await liveChanged_.Until([this] { return liveMeasurement_ || !StartedReading(); });
    if (liveMeasurement_ && !saver_.Has(*liveMeasurement_)) {
        status_.dismiss();
        co_await saver_.SaveFullMeasurement(liveMeasurement_, std::exchange(newMeasurementTag, {}));
    }
}

Task<> MeasurementWorkflow::SaveNext(QString tag) {
    // Taken before the delay, so a measurement that arrives during the 300 ms already counts as
    // the next one.
    const MeasurementPtr earlier = liveMeasurement_;
    const auto arrived = [&] {
        return liveMeasurement_ && liveMeasurement_ != earlier && !saver_.Has(*liveMeasurement_);
    };
    co_await runtime_.Delay(kWaitAfterScannedTag);
    co_await liveChanged_.Until([&] { return arrived() || !StartedReading(); });
    // Checked again, as the wait also ends when the run goes idle with nothing new.
    if (arrived()) {
        co_await saver_.SaveFullMeasurement(liveMeasurement_, tag);
    }
}

}  // namespace Quorvalette
