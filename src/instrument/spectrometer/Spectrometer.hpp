#pragma once

#include <QObject>

#include <stop_token>

#include "instrument/spectrometer/Exposures.hpp"
#include "runtime/Mutex.hpp"

namespace Quorvalette {

class SpectrometerLink;

/// The measurement engine. Runs, series steps and calibration steps take turns at the optics. It
/// reads the settings and the calibration in force from AppData when it needs them.
class Spectrometer : public QObject {
    Q_OBJECT

public:
    /// What keeps a measurement from being taken.
    enum class Obstacle { None, Spectrometer, Lamps };

    Spectrometer(Runtime& runtime, SpectrometerLink& link, LampSwitch& lamps,
                 const DeviceProfile& device, AppData& data);

    /// One run: a single measurement or, with LivePreview on, one after the other until a stop. An
    /// attempt that fails is repeated. Gives the single measurement; null after a stop.
    Task<MeasurementPtr> StartMeasurement();

    /// One attempt, for a series; a run that is active is stopped first. Null without a result.
    Task<MeasurementPtr> AutoSaveMeasurement();

    /// Stops all that has begun, and nothing that begins later.
    void StopMeasurement();

    /// Tells of the next StopMeasurement(), for work that outlasts one measurement.
    [[nodiscard]] std::stop_token StopToken() const { return stop_.get_token(); }

    [[nodiscard]] bool Reading() const { return runs_ > 0; }

    /// Clears the live curve: DataArrived brings a measurement of zeros without a calibration.
    void DeleteTrace();

    // The calibration steps. Each stops a run first, puts nothing in force, and throws Failure when
    // it cannot be finished. The light step finds the IntegrationTime that the dark steps of its
    // mode are then given, and throws UnusableReference when it finds none.
    Task<SpectrometerData> LightMeasurement(const QString& mode);
    Task<SpectrometerData> DarkMeasurement(const QString& mode, double integrationTime);
    Task<SpectrometerData> DarkOFFMeasurement(double integrationTime);

    /// Makes these curves and times the calibration in force, under a new identity. Saves nothing.
    void CommitCalibration(Calibration calibration);

    /// The calibration in force, as it goes with a measurement.
    [[nodiscard]] Calibration GetCalibration() const;

signals:
    /// Every finished measurement, and the cleared trace.
    void DataArrived(const Quorvalette::MeasurementPtr& measurement);

    /// Follows DataArrived for the measurements of a run.
    void RunDelivered(const Quorvalette::MeasurementPtr& measurement);

    void ObstacleChanged(Quorvalette::Spectrometer::Obstacle obstacle);

private:
    [[nodiscard]] auto CountRun();
    Task<MeasurementPtr> Measure(Acquisition acquisition, std::stop_token stop);
    Task<SpectrometerData> CalibrationStep(LitLamps lit, std::optional<double> integrationTime);
    void SetObstacle(Obstacle obstacle);

    Runtime& runtime_;
    SpectrometerLink& link_;
    const DeviceProfile& device_;
    AppData& data_;
    Exposures exposures_;
    Mutex optics_;
    std::stop_source stop_;
    int runs_ = 0;
    Obstacle obstacle_ = Obstacle::None;
    bool lampFailureLogged_ = false;

    /// Names a calibration that has no identity of its own, until the program ends.
    QUuid provisionalCalibrationID_ = QUuid::createUuid();
};

}  // namespace Quorvalette
