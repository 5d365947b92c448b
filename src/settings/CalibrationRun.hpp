#pragma once

#include <QObject>

#include "model/Records.hpp"
#include "runtime/Task.hpp"

namespace Quorvalette {

class FailureLog;
class SettingsStore;
class Spectrometer;

/// Lowers each lamp-off value above 75 counts, 75 at a time, until it no longer exceeds the dark
/// value that was taken with the lamp on.
Samples CorrectLampOff(const Samples& lampOff, const Samples& lampOn);

/// One pass through the calibration. It gathers the references apart from the calibration in
/// force, and replaces that only when it has them all.
class CalibrationRun : public QObject {
    Q_OBJECT

public:
    /// The operator starts the first three; the others follow by themselves.
    enum class Stage {
        ReflectanceLight,
        ReflectanceDark,
        TransmittanceLight,
        TransmittanceDark,
        Saving,
        Done,
    };

    CalibrationRun(FailureLog& log, Spectrometer& spectrometer, SettingsStore& store,
                   bool withReflectance);

    /// Runs up to the next stage that needs the operator. After a failure it can be tried again.
    Task<> Continue();

    [[nodiscard]] Stage CurrentStage() const { return stage_; }
    [[nodiscard]] bool IsBusy() const { return busy_; }
    [[nodiscard]] bool HasFailed() const { return failed_; }

signals:
    void Changed();

private:
    Task<> Measure();
    Task<> MeasureReflectanceLight();
    Task<> MeasureReflectanceDark();
    Task<> MeasureTransmittance();
    void Enter(Stage stage);

    FailureLog& log_;
    Spectrometer& spectrometer_;
    SettingsStore& store_;
    Calibration staged_;
    Stage stage_;
    bool busy_ = false;
    bool failed_ = false;
};

}  // namespace Quorvalette
