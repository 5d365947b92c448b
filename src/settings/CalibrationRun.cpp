#include "settings/CalibrationRun.hpp"

#include "instrument/spectrometer/Spectrometer.hpp"
#include "model/Modes.hpp"
#include "model/SettingsStore.hpp"
#include "runtime/FailureLog.hpp"

namespace Quorvalette {

Samples CorrectLampOff(const Samples& lampOff, const Samples& lampOn) {
    constexpr double kStep = 75;
    std::vector<double> corrected(lampOff.begin(), lampOff.end());
    for (std::size_t pixel = 0; pixel < std::min(corrected.size(), lampOn.size()); ++pixel) {
        while (lampOff[pixel] > kStep && corrected[pixel] > lampOn[pixel]) {
            corrected[pixel] -= kStep;
        }
    }
    return corrected;
}

CalibrationRun::CalibrationRun(FailureLog& log, Spectrometer& spectrometer, SettingsStore& store,
                               bool withReflectance)
    : log_(log),
      spectrometer_(spectrometer),
      store_(store),
      stage_(withReflectance ? Stage::ReflectanceLight : Stage::TransmittanceLight) {
    staged_.ReflectanceLightCalibrationValues = Samples::Absent();
    staged_.ReflectanceDarknessCalibrationValues = Samples::Absent();
    staged_.ReflectanceDarknessLampOFFCalibrationValues = Samples::Absent();
}

Task<> CalibrationRun::Continue() {
    if (busy_) {
        co_return;
    }
    busy_ = true;
    failed_ = false;
    emit Changed();

    co_await Measure();
    if (stage_ == Stage::Saving) {
        failed_ = !co_await store_.SaveCalibration();
        stage_ = failed_ ? Stage::Saving : Stage::Done;
    }
    busy_ = false;
    emit Changed();
}

Task<> CalibrationRun::Measure() {
    const Stage first = stage_;
    try {
        if (first == Stage::ReflectanceLight) {
            co_await MeasureReflectanceLight();
        } else if (first == Stage::ReflectanceDark) {
            co_await MeasureReflectanceDark();
        } else if (first == Stage::TransmittanceLight) {
            co_await MeasureTransmittance();
        }
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, "CalPage");
        failed_ = true;
        Enter(first);
    }
}

Task<> CalibrationRun::MeasureReflectanceLight() {
    const SpectrometerData light = co_await spectrometer_.LightMeasurement(Modes::Reflectance);
    staged_.ReflectanceLightCalibrationValues = light.Values;
    staged_.ReflectanceIntegrationTime = light.IntegrationTime;
    Enter(Stage::ReflectanceDark);
}

Task<> CalibrationRun::MeasureReflectanceDark() {
    const double time = staged_.ReflectanceIntegrationTime;
    const SpectrometerData lampOff = co_await spectrometer_.DarkOFFMeasurement(time);
    const SpectrometerData dark = co_await spectrometer_.DarkMeasurement(Modes::Reflectance, time);
    staged_.ReflectanceDarknessCalibrationValues = dark.Values;
    staged_.ReflectanceDarknessLampOFFCalibrationValues =
        CorrectLampOff(lampOff.Values, dark.Values);
    Enter(Stage::TransmittanceLight);
}

Task<> CalibrationRun::MeasureTransmittance() {
    const SpectrometerData light = co_await spectrometer_.LightMeasurement(Modes::Transmittance);
    Enter(Stage::TransmittanceDark);
    const SpectrometerData dark =
        co_await spectrometer_.DarkMeasurement(Modes::Transmittance, light.IntegrationTime);
    staged_.TransmittanceLightCalibrationValues = light.Values;
    staged_.TransmittanceDarknessCalibrationValues = dark.Values;
    staged_.TransmittanceIntegrationTime = light.IntegrationTime;

    spectrometer_.CommitCalibration(staged_);
    Enter(Stage::Saving);
}

void CalibrationRun::Enter(Stage stage) {
    stage_ = stage;
    emit Changed();
}

}  // namespace Quorvalette
