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

/// The wavelengths that a reference is judged over, in nanometres.
struct Band {
    double from = 0;
    double to = 0;
};

/// Whether a light reference stands clearly above a darker one at nearly every pixel of the band:
/// by at least a fiftieth of the light's peak over the floor, and by at least half the light's
/// own height over the floor. The floor is what the detector gives without light; for a dark
/// reference taken with the lamps off it is that reference itself.
bool StandsClearlyAbove(const SpectrometerData& light, const Samples& dark, const Samples& floor,
                        Band band);

/// One pass through the calibration. It gathers the references apart from the calibration in
/// force, and replaces that only when it has them all, each of them checked.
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

    /// Why the last attempt did not go on.
    enum class Setback {
        None,
        Measurement,  ///< The spectrometer failed, or the step was stopped.
        Board,        ///< The co-processor did not answer for its lamps.
        Reference,    ///< What was in the clip was not the reference that the step needs.
        Saving,
    };

    CalibrationRun(FailureLog& log, Spectrometer& spectrometer, SettingsStore& store,
                   bool withReflectance, Band band);

    /// Runs up to the next stage that needs the operator. After a setback it can be tried again.
    Task<> Continue();

    /// Stops the step in progress; the run puts nothing in force from now on.
    void Abandon();

    [[nodiscard]] Stage CurrentStage() const { return stage_; }
    [[nodiscard]] bool IsBusy() const { return busy_; }
    [[nodiscard]] Setback LastSetback() const { return setback_; }

signals:
    void Changed();

private:
    Task<> Measure();
    Task<> MeasureReflectanceLight();
    Task<> MeasureReflectanceDark();
    Task<> MeasureTransmittance();
    void Enter(Stage stage);
    void ThrowIfAbandoned() const;

    FailureLog& log_;
    Spectrometer& spectrometer_;
    SettingsStore& store_;
    Band band_;
    Calibration staged_;
    Stage stage_;
    Setback setback_ = Setback::None;
    bool busy_ = false;
    bool abandoned_ = false;
};

}  // namespace Quorvalette
