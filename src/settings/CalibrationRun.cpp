/*
 * Measures the reference spectra one stage at a time into staged_, checks them against each other,
 * and commits them together at the end. Continue drives a stage and then the saving; Measure turns
 * failures into a setback and returns to the stage where the attempt began. Abandon can come
 * during any wait, so each measuring step looks at the flag again after every await, before it
 * stores or commits anything.
 */
#include "settings/CalibrationRun.hpp"

#include "instrument/spectrometer/Exposures.hpp"
#include "instrument/spectrometer/Spectrometer.hpp"
#include "instrument/spectrometer/Stop.hpp"
#include "model/Modes.hpp"
#include "model/SettingsStore.hpp"
#include "runtime/FailureLog.hpp"

namespace Quorvalette {
namespace {

// Real lamps give little light at the ends of a silicon detector's range, so a few pixels there
// may fall short. A reference in the wrong place falls short nearly everywhere, and a leaf left in
// the holder over the whole blue and red, a fifth of the shown range.
constexpr double kShareThatMustStandClear = 0.9;
// For a peak of 40000 over the floor, a pixel must lead the darker reference by at least 800.
constexpr double kLeastLeadOfPeak = 0.02;
// A pixel that stands 2000 over the floor must lead by at least 1000, even where the share of the
// peak asks for less.
constexpr double kMostShareOfTheLight = 0.5;

/// Thrown once the run has been abandoned, so that nothing of it goes on.
class Abandoned : public Failure {
public:
    Abandoned() : Failure("The calibration was abandoned.") {}
};

void RequireClearlyAbove(const SpectrometerData& light, const Samples& dark, const Samples& floor,
                         Band band) {
    if (!StandsClearlyAbove(light, dark, floor, band)) {
        throw UnusableReference("The reference does not stand clearly above the darker one.");
    }
}

}  // namespace

// A lamp-off value of 200 against a lamp-on value of 100 goes to 125 and then to 50, while one of
// 60 stays as it is. Pixels beyond the end of lampOn keep their values.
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

bool StandsClearlyAbove(const SpectrometerData& light, const Samples& dark, const Samples& floor,
                        Band band) {
    const Samples& nm = light.Wavelengths;
    // The shortest of the four arrays sets the limit, so no index runs past an end.
    const std::size_t size = std::min({nm.size(), light.Values.size(), dark.size(), floor.size()});
    std::vector<std::size_t> pixels;
    for (std::size_t pixel = 0; pixel < size; ++pixel) {
        if (nm[pixel] >= band.from && nm[pixel] <= band.to) {
            pixels.push_back(pixel);
        }
    }
    if (pixels.empty()) {
        return false;
    }
    // Starts at zero, so light that nowhere exceeds the floor leaves no peak and is refused below;
    // otherwise a lead of zero would pass both tests.
    double peak = 0;
    for (const std::size_t pixel : pixels) {
        peak = std::max(peak, light.Values[pixel] - floor[pixel]);
    }
    const auto clear = std::ranges::count_if(pixels, [&](std::size_t pixel) {
        const double lead = light.Values[pixel] - dark[pixel];
        const double height = light.Values[pixel] - floor[pixel];
        return lead >= kLeastLeadOfPeak * peak && lead >= kMostShareOfTheLight * height;
    });
    // Of 1000 pixels in the band, at least 900 must be clear.
    return peak > 0 && static_cast<double>(clear) >= kShareThatMustStandClear * pixels.size();
}

CalibrationRun::CalibrationRun(FailureLog& log, Spectrometer& spectrometer, SettingsStore& store,
                               bool withReflectance, Band band)
    : log_(log),
      spectrometer_(spectrometer),
      store_(store),
      band_(band),
      stage_(withReflectance ? Stage::ReflectanceLight : Stage::TransmittanceLight) {
    // On a device without reflectance these three are never measured and are still marked absent
    // when the calibration is committed.
    staged_.ReflectanceLightCalibrationValues = Samples::Absent();
    staged_.ReflectanceDarknessCalibrationValues = Samples::Absent();
    staged_.ReflectanceDarknessLampOFFCalibrationValues = Samples::Absent();
}

Task<> CalibrationRun::Continue() {
    // An abandoned run can't be taken up again, and a second call during a step changes nothing.
    if (busy_ || abandoned_) {
        co_return;
    }
    busy_ = true;
    setback_ = Setback::None;
    emit Changed();

    co_await Measure();
    // Once in force, the calibration is saved also when the page has been left meanwhile.
    if (stage_ == Stage::Saving) {
        // After a failed save the stage stays at Saving. The next Continue then finds nothing to
        // measure and only repeats the save.
        const bool saved = co_await store_.SaveCalibration();
        setback_ = saved ? Setback::None : Setback::Saving;
        stage_ = saved ? Stage::Done : Stage::Saving;
    }
    busy_ = false;
    emit Changed();
}

void CalibrationRun::Abandon() {
    // The flag is set in every case, but a measurement is stopped only if one can be under way.
    // The comparison relies on Saving and Done being the last stages.
    if (std::exchange(abandoned_, true) || !busy_ || stage_ >= Stage::Saving) {
        return;
    }
    spectrometer_.StopMeasurement();
}

Task<> CalibrationRun::Measure() {
    const Stage first = stage_;
    // Shutdown is no std::exception and matches none of the handlers, so it unwinds through here.
    try {
        if (first == Stage::ReflectanceLight) {
            co_await MeasureReflectanceLight();
        } else if (first == Stage::ReflectanceDark) {
            co_await MeasureReflectanceDark();
        } else if (first == Stage::TransmittanceLight) {
            co_await MeasureTransmittance();
        }
        co_return;
    } catch (const Abandoned&) {
    } catch (const ReadingStopped&) {
        setback_ = Setback::Measurement;
    } catch (const UnusableReference&) {
        setback_ = Setback::Reference;
    } catch (const LampFailure& failure) {
        log_.ExceptionLogging(failure, "CalPage");
        setback_ = Setback::Board;
    } catch (const std::exception& failure) {
        log_.ExceptionLogging(failure, "CalPage");
        setback_ = Setback::Measurement;
    }
    // The stop that Abandon asks for can surface as one of the failures above, and must not be
    // shown as a setback.
    if (abandoned_) {
        setback_ = Setback::None;
        co_return;
    }
    // A failure in the dark transmittance measurement goes back to the light one, so both are
    // taken again; references staged in earlier stages are kept.
    Enter(first);
}

Task<> CalibrationRun::MeasureReflectanceLight() {
    const SpectrometerData light = co_await spectrometer_.LightMeasurement(Modes::Reflectance);
    ThrowIfAbandoned();
    staged_.ReflectanceLightCalibrationValues = light.Values;
    staged_.ReflectanceIntegrationTime = light.IntegrationTime;
    Enter(Stage::ReflectanceDark);
}

Task<> CalibrationRun::MeasureReflectanceDark() {
    // Both dark measurements use the exposure of the white reference, so that their counts can be
    // compared with it.
    const double time = staged_.ReflectanceIntegrationTime;
    const SpectrometerData lampOff = co_await spectrometer_.DarkOFFMeasurement(time);
    ThrowIfAbandoned();
    const SpectrometerData dark = co_await spectrometer_.DarkMeasurement(Modes::Reflectance, time);
    ThrowIfAbandoned();
    // The copy supplies the wavelengths, as only the values of the white reference were staged.
    SpectrometerData white = dark;
    white.Values = staged_.ReflectanceLightCalibrationValues;
    RequireClearlyAbove(white, dark.Values, lampOff.Values, band_);

    staged_.ReflectanceDarknessCalibrationValues = dark.Values;
    staged_.ReflectanceDarknessLampOFFCalibrationValues =
        CorrectLampOff(lampOff.Values, dark.Values);
    Enter(Stage::TransmittanceLight);
}

Task<> CalibrationRun::MeasureTransmittance() {
    const SpectrometerData light = co_await spectrometer_.LightMeasurement(Modes::Transmittance);
    ThrowIfAbandoned();
    Enter(Stage::TransmittanceDark);
    const SpectrometerData dark =
        co_await spectrometer_.DarkMeasurement(Modes::Transmittance, light.IntegrationTime);
    ThrowIfAbandoned();
    // With the dark reference as its own floor, lead and height are equal, so the share of the
    // peak decides.
    RequireClearlyAbove(light, dark.Values, dark.Values, band_);

    staged_.TransmittanceLightCalibrationValues = light.Values;
    staged_.TransmittanceDarknessCalibrationValues = dark.Values;
    staged_.TransmittanceIntegrationTime = light.IntegrationTime;
    // No wait lies between the last check of the flag and Saving, so a run is either abandoned
    // before the commit or goes on to save.
    spectrometer_.CommitCalibration(staged_);
    Enter(Stage::Saving);
}

void CalibrationRun::Enter(Stage stage) {
    stage_ = stage;
    emit Changed();
}

void CalibrationRun::ThrowIfAbandoned() const {
    if (abandoned_) {
        throw Abandoned();
    }
}

}  // namespace Quorvalette
