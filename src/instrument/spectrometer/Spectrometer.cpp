/*
 * Takes measurements for single runs, live preview, series and calibration, and reports those of
 * runs and series by signals. A job takes its stop token, waits for the optics lock and then
 * leases the spectrometer from the link, so one job at a time holds the optics. Measure turns
 * failures into a null result and an obstacle, which lets a run try again; CalibrationStep lets
 * them reach the caller. The acquisition settings are read once the optics are free, and the
 * calibration anew for each measurement.
 */
#include "instrument/spectrometer/Spectrometer.hpp"

#include <QScopeGuard>

#include <utility>

#include "instrument/spectrometer/SpectrometerLink.hpp"
#include "instrument/spectrometer/Stop.hpp"
#include "model/AppData.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "runtime/DateText.hpp"
#include "runtime/Version.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kRetryPause = 1s;
constexpr Duration kPauseAfterStoppingRun = 500ms;

constexpr auto kMeasurePlace = "Spectrometer.Measure";

}  // namespace

Spectrometer::Spectrometer(Runtime& runtime, SpectrometerLink& link, LampSwitch& lamps,
                           const DeviceProfile& device, AppData& data)
    : runtime_(runtime),
      link_(link),
      device_(device),
      data_(data),
      exposures_(runtime, lamps, device, data),
      optics_(runtime.dispatcher()) {}

// The guard has to be held in a named variable for the whole run. A count is kept rather than a
// flag because a stopped run may still be winding down when the next one begins; Reading() stays
// true until both have ended.
auto Spectrometer::CountRun() {
    ++runs_;
    return qScopeGuard([this] {
        --runs_;
        SetObstacle(Obstacle::None);
    });
}

Task<MeasurementPtr> Spectrometer::StartMeasurement() {
    // Taken before the wait for the optics, so that a stop also reaches a run still waiting its
    // turn.
    const std::stop_token stop = StopToken();
    const auto running = CountRun();
    const Mutex::Guard turn = co_await optics_.Lock();
    const Acquisition acquisition = Acquisition::From(data_.ApplicationSettings);
    const bool live = data_.ApplicationSettings.LivePreview;

    while (!stop.stop_requested()) {
        const MeasurementPtr measurement = co_await Measure(acquisition, stop);
        if (measurement) {
            emit DataArrived(measurement);
            emit RunDelivered(measurement);
            if (!live) {
                co_return measurement;
            }
        }
        // A mode that is not known takes no time, and would never let go of the thread.
        if (!measurement || measurement->Mode.isNull()) {
            co_await Pause(&runtime_, kRetryPause, stop);
        }
    }
    co_return {};
}

Task<MeasurementPtr> Spectrometer::AutoSaveMeasurement() {
    // The stop must come before StopToken(), or this measurement would get the token that is being
    // stopped.
    if (Reading()) {
        StopMeasurement();
    }
    const std::stop_token stop = StopToken();
    const auto running = CountRun();
    const Mutex::Guard turn = co_await optics_.Lock();
    const MeasurementPtr measurement =
        co_await Measure(Acquisition::From(data_.ApplicationSettings), stop);
    if (measurement) {
        emit DataArrived(measurement);
    }
    co_return measurement;
}

void Spectrometer::StopMeasurement() {
    // The fresh source is in place before the old one is told to stop, so tokens handed out from
    // then on are unaffected.
    std::exchange(stop_, {}).request_stop();
}

void Spectrometer::DeleteTrace() {
    SpectrometerData flat;
    flat.Wavelengths = device_.Wavelengths();
    flat.AdjustedValues = Samples::Zeros();

    const auto trace = std::make_shared<Measurement>();
    trace->Mode = data_.ApplicationSettings.Mode;
    trace->Date = DateText(runtime_.clock().LocalNow());
    trace->ReflectanceData = trace->TransmittanceData = trace->AbsorbanceData = flat;
    auto& points = trace->SpectraData.emplace();
    for (const double nm : flat.Wavelengths) {
        points.push_back({.Wavelength = nm});
    }
    emit DataArrived(trace);
}

Task<SpectrometerData> Spectrometer::LightMeasurement(const QString& mode) {
    return CalibrationStep(mode == Modes::Reflectance ? kReflectanceLamps : kTransmittanceLamps,
                           std::nullopt);
}

Task<SpectrometerData> Spectrometer::DarkMeasurement(const QString& mode, double integrationTime) {
    // Over the black reference the lamp stays on, to learn what the optics themselves reflect.
    return CalibrationStep(mode == Modes::Reflectance ? kReflectanceLamps : LitLamps(),
                           integrationTime);
}

Task<SpectrometerData> Spectrometer::DarkOFFMeasurement(double integrationTime) {
    return CalibrationStep({}, integrationTime);
}

void Spectrometer::CommitCalibration(Calibration calibration) {
    calibration.CalibrationID = QUuid::createUuid();
    // The version stored so far is kept whatever the argument holds; GetCalibration puts the
    // program's own version in the copies it hands out.
    calibration.Version = data_.CalibrationSettings.Version;
    data_.CalibrationSettings = std::move(calibration);
}

Calibration Spectrometer::GetCalibration() const {
    Calibration calibration = data_.CalibrationSettings;
    calibration.Version = GetAppVersion();
    if (calibration.CalibrationID.isNull()) {
        calibration.CalibrationID = provisionalCalibrationID_;
    }
    return calibration;
}

Task<MeasurementPtr> Spectrometer::Measure(Acquisition acquisition, std::stop_token stop) {
    try {
        // Shown before the wait, as Acquire may wait up to ten seconds for a connection.
        if (!link_.IsReady()) {
            SetObstacle(Obstacle::Spectrometer);
        }
        const SpectrometerLink::Lease lease = co_await link_.Acquire(stop);
        SetObstacle(Obstacle::None);
        const Exposures::Job job{lease.spectrometer, acquisition, stop};
        const MeasurementPtr measurement = co_await exposures_.Measure(job, GetCalibration());
        link_.OutageEnded();
        lampFailureLogged_ = false;
        co_return measurement;
    } catch (const ReadingStopped&) {
        co_return {};
    } catch (const LampFailure& failure) {
        // A lamp failure leaves the connection alone, since the spectrometer is not at fault. It
        // is logged once, until a measurement succeeds and clears the flag.
        SetObstacle(Obstacle::Lamps);
        if (!std::exchange(lampFailureLogged_, true)) {
            runtime_.log().ExceptionLogging(failure, kMeasurePlace);
        }
    } catch (const std::exception& failure) {
        // The lease went when the try block was left, so the reconnection that Recover starts can
        // get the spectrometer's lock.
        SetObstacle(Obstacle::Spectrometer);
        link_.LogOutage(failure, kMeasurePlace);
        link_.Recover();
    }
    co_return {};
}

Task<SpectrometerData> Spectrometer::CalibrationStep(LitLamps lit,
                                                     std::optional<double> integrationTime) {
    if (Reading()) {
        StopMeasurement();
        co_await runtime_.Delay(kPauseAfterStoppingRun);
    }
    // Taken after the stop above, which would otherwise end this step too.
    const std::stop_token stop = StopToken();
    const Mutex::Guard turn = co_await optics_.Lock();
    const SpectrometerLink::Lease lease = co_await link_.Acquire(stop);
    const Exposures::Job job{lease.spectrometer, Acquisition::From(data_.ApplicationSettings),
                             stop};
    try {
        co_return co_await exposures_.Reference(job, lit, integrationTime);
    } catch (const ReadingStopped&) {
        // A stop, a lamp failure or an unusable reference says nothing against the connection, so
        // these three pass on without a reconnection.
        throw;
    } catch (const LampFailure&) {
        throw;
    } catch (const UnusableReference&) {
        throw;
    } catch (const std::exception&) {
        // So that the step can be tried again on a fresh connection.
        link_.Recover();
        throw;
    }
}

void Spectrometer::SetObstacle(Obstacle obstacle) {
    if (std::exchange(obstacle_, obstacle) != obstacle) {
        emit ObstacleChanged(obstacle);
    }
}

}  // namespace Quorvalette
