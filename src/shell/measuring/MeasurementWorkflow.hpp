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

    [[nodiscard]] bool StartedReading() const { return startedReading_; }
    [[nodiscard]] bool IsStopping() const { return stopping_; }
    [[nodiscard]] bool IsButtonEnabled() const { return buttonEnabled_ && !heldBack_; }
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
    void Start(Kind kind);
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

    bool startedReading_ = false;
    bool buttonEnabled_ = true;
    bool heldBack_ = false;
    bool stopping_ = false;
    bool restart_ = false;
};

}  // namespace Quorvalette
