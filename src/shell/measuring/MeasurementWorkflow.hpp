#pragma once

#include <QObject>

#include "model/Measurement.hpp"
#include "runtime/Condition.hpp"
#include "shell/measuring/Blinker.hpp"
#include "shell/measuring/MeasurementSeries.hpp"

namespace Quorvalette {

class DeviceProfile;
class LampSwitch;

/// What the measure button, the save button and a scanned tag set going: a single measurement, a
/// series or a live reading, from the start to the tidying up. It goes idle by itself whoever stops
/// the engine.
class MeasurementWorkflow : public QObject {
    Q_OBJECT

public:
    MeasurementWorkflow(Runtime& runtime, Spectrometer& engine, LampSwitch& lamps,
                        MeasurementSaver& saver, StatusText& status, const DeviceProfile& device,
                        AppSettings& settings);

    /// Where a run stands. Every move between phases goes through MoveTo().
    enum class Phase {
        /// Nothing runs, and the button starts.
        Idle,
        /// A measurement, a series or a live reading runs, and the button stops it.
        Running,
        /// A single measurement that a scanned tag started. The button and the scanner wait for
        /// its end, unless the device goes missing, so that the wait for it can be stopped.
        RunningForScan,
        /// The engine was stopped so that the run begins again with the settings as they are now.
        Restarting,
        /// The same for a single measurement that a scanned tag started.
        RestartingForScan,
        /// The run was stopped, and the button waits for its end.
        Stopping,
    };

    /// Whether a run may go from one phase to the other.
    [[nodiscard]] static bool MayMove(Phase from, Phase to);

    [[nodiscard]] Phase CurrentPhase() const { return phase_; }
    [[nodiscard]] bool StartedReading() const { return phase_ != Phase::Idle; }
    [[nodiscard]] bool IsStopping() const { return phase_ == Phase::Stopping; }
    [[nodiscard]] bool IsButtonEnabled() const;
    [[nodiscard]] bool IsRed() const { return blinker_.IsRed(); }

    /// Disables the button, and with it the scanner, while the stored calibration is being read.
    void HoldBack(bool held);

    /// Starts what the settings ask for, or stops what runs.
    void ToggleReading();

    /// Saves the live measurement on the screen, once.
    Q_INVOKABLE void save();

    /// Gives the tag typed so far to the rest of a series, the next live measurement or a single
    /// one.
    void MeasureForTag();

    /// Returns at once, and does nothing when idle. The button is disabled until all has ended.
    void StopReading();

    /// Begins what runs again, with the settings as they are now.
    void RestartReading();

    /// The characters typed since the last measurement, which become the tag of the next.
    QString newMeasurementTag;

signals:
    void changed();

    /// The button was tapped, or a run has delivered.
    void BeepWanted();

    /// A mode that cannot be measured in was replaced in the settings.
    void ModeFixed();

private:
    enum class Kind { Single, Series, Live };

    [[nodiscard]] QString Tag() const { return scannedTag_.value_or(newMeasurementTag); }
    [[nodiscard]] bool IsForScan() const;
    void MoveTo(Phase next);

    /// Takes back a restart that has been asked for, since the run begins again or has its result.
    void BeginAgain();
    void Start(Kind kind, Phase phase = Phase::Running);
    void FixMode(Kind kind);
    Task<> Work(Kind kind);
    Task<> SingleMeasurementWork();
    Task<> StartReadingData();
    Task<> SaveShown();
    Task<> SaveNext(QString tag);

    Runtime& runtime_;
    Spectrometer& engine_;
    LampSwitch& lamps_;
    MeasurementSaver& saver_;
    StatusText& status_;
    const DeviceProfile& device_;
    AppSettings& settings_;
    MeasurementSeries series_;
    Blinker blinker_;
    Condition liveChanged_;
    MeasurementPtr liveMeasurement_;

    /// The first scan of a single measurement, or the latest of a series. Later keys add nothing.
    std::optional<QString> scannedTag_;

    Phase phase_ = Phase::Idle;

    /// Set from outside while the stored calibration is read, whatever the phase.
    bool heldBack_ = false;
};

}  // namespace Quorvalette
