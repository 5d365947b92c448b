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
    connect(&engine, &Spectrometer::RunDelivered, this, [this](const MeasurementPtr& measurement) {
        liveMeasurement_ = measurement;
        liveChanged_.NotifyAll();
        emit BeepWanted();
    });
    // A scan disables the button, but a wait for a missing device has to be stoppable.
    connect(&engine, &Spectrometer::ObstacleChanged, this, [this] {
        buttonEnabled_ = !stopping_;
        emit changed();
    });
}

void MeasurementWorkflow::HoldBack(bool held) {
    heldBack_ = held;
    emit changed();
}

void MeasurementWorkflow::ToggleReading() {
    emit BeepWanted();
    if (startedReading_) {
        StopReading();
        return;
    }
    newMeasurementTag.clear();
    if (settings_.LivePreview) {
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

void MeasurementWorkflow::MeasureForTag() {
    const QString tag = std::exchange(newMeasurementTag, {});
    if (!startedReading_ && !settings_.LivePreview) {
        scannedTag_ = tag;
        buttonEnabled_ = false;
        Start(Kind::Single);
        return;
    }
    if (!startedReading_) {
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
    if (startedReading_) {
        stopping_ = true;
        buttonEnabled_ = false;
        emit changed();
        engine_.StopMeasurement();
    }
}

void MeasurementWorkflow::RestartReading() {
    if (startedReading_) {
        restart_ = true;
        engine_.StopMeasurement();
    }
}

void MeasurementWorkflow::Start(Kind kind) {
    startedReading_ = true;
    status_.dismiss();
    if (kind == Kind::Live) {
        blinker_.BlinkWhileReading();
    }
    emit changed();
    runtime_.Spawn(kWorkPlace, Work(kind));
}

void MeasurementWorkflow::FixMode(Kind kind) {
    const QStringList offered = OfferedModes(device_, kind == Kind::Live);
    if (!offered.contains(settings_.Mode) && settings_.Mode != Modes::Scope) {
        settings_.Mode = offered.first();
        emit ModeFixed();
    }
}

Task<> MeasurementWorkflow::Work(Kind kind) {
    const auto idle = qScopeGuard([this] {
        lamps_.ShutOffLights();
        newMeasurementTag.clear();
        scannedTag_.reset();
        startedReading_ = stopping_ = false;
        buttonEnabled_ = true;
        blinker_.Stop();
        liveChanged_.NotifyAll();
        emit changed();
    });
    do {
        restart_ = false;
        liveMeasurement_.reset();
        FixMode(kind);
        if (kind == Kind::Single) {
            co_await SingleMeasurementWork();
        } else if (kind == Kind::Series) {
            co_await series_.AutoMeasurementWork();
        } else {
            co_await StartReadingData();
        }
    } while (restart_ && !stopping_);
}

Task<> MeasurementWorkflow::SingleMeasurementWork() {
    const MeasurementPtr measurement = co_await engine_.StartMeasurement();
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
    restart_ = false;
}

Task<> MeasurementWorkflow::StartReadingData() {
    const std::stop_token stop = engine_.StopToken();
    if (settings_.AutoSaveMode) {
        co_await series_.AutoMeasurementWork();
    }
    if (!stop.stop_requested()) {
        co_await engine_.StartMeasurement();
    }
}

Task<> MeasurementWorkflow::SaveShown() {
    co_await liveChanged_.Until([this] { return liveMeasurement_ || !startedReading_; });
    if (liveMeasurement_ && !saver_.Has(*liveMeasurement_)) {
        status_.dismiss();
        co_await saver_.SaveFullMeasurement(liveMeasurement_, std::exchange(newMeasurementTag, {}));
    }
}

Task<> MeasurementWorkflow::SaveNext(QString tag) {
    const MeasurementPtr earlier = liveMeasurement_;
    const auto arrived = [&] {
        return liveMeasurement_ && liveMeasurement_ != earlier && !saver_.Has(*liveMeasurement_);
    };
    co_await runtime_.Delay(kWaitAfterScannedTag);
    co_await liveChanged_.Until([&] { return arrived() || !startedReading_; });
    if (arrived()) {
        co_await saver_.SaveFullMeasurement(liveMeasurement_, tag);
    }
}

}  // namespace Quorvalette
