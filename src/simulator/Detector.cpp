/*
 * Turns the light that Optics lets through into counts per pixel, first exactly and then as a
 * noisy, smoothed scan. Expected maps a pixel to its wavelength, multiplies the signal there by
 * the integration time and adds the dark level. Scan starts from that result, while
 * FactoryCalibration uses it without noise, so a calibration depends on the device type alone.
 */
#include "simulator/Detector.hpp"

#include <algorithm>
#include <cmath>

#include "model/DeviceProfile.hpp"

namespace Quorvalette::Simulation {
namespace {

// In full scales. The noise of the light itself grows with its square root.
constexpr double kDarkLevel = 0.03;
constexpr double kReadNoise = 0.0002;
constexpr double kShotNoiseAtFullScale = 0.001;

double WavelengthOf(std::size_t pixel) {
    const auto& c = Detector::kWavelengthCoefficients;
    const auto x = static_cast<double>(pixel);
    return c[0] + x * (c[1] + x * (c[2] + x * (c[3] + x * c[4])));
}

}  // namespace

Detector::Detector(int deviceType) : fullScale_(DeviceProfile(deviceType).MaxCountValue()) {}

std::vector<double> Detector::Expected(const Optics& optics, double integrationMs) const {
    std::vector<double> counts(kPixelCount);
    for (std::size_t pixel = 0; pixel < counts.size(); ++pixel) {
        const double light = optics.Signal(WavelengthOf(pixel)) * integrationMs;
        counts[pixel] = (kDarkLevel + light) * fullScale_;
    }
    return counts;
}

std::vector<quint16> Detector::Scan(const Optics& optics, double integrationMs, int smoothing,
                                    std::mt19937_64& random) const {
    std::normal_distribution noise;
    // Entry n holds the sum of the first n pixels, hence the leading 0. Any window's mean then
    // takes one subtraction, however wide the smoothing. At the edges the window shrinks: with a
    // smoothing of 2, pixel 0 averages pixels 0 to 2 and divides by 3.
    std::vector<double> runningSum{0};
    for (const double expected : Expected(optics, integrationMs)) {
        // The dark level comes off again because shot noise grows with the light alone. Rounding
        // may leave a tiny negative number, which the square root could not take.
        const double light = std::max(expected / fullScale_ - kDarkLevel, 0.0);
        const double spread = (kReadNoise + kShotNoiseAtFullScale * std::sqrt(light)) * fullScale_;
        const double count = std::clamp(expected + spread * noise(random), 0.0, fullScale_);
        runningSum.push_back(runningSum.back() + count);
    }

    std::vector<quint16> counts(kPixelCount);
    const int size = static_cast<int>(counts.size());
    for (int pixel = 0; pixel < size; ++pixel) {
        const int first = std::max(pixel - smoothing, 0);
        const int end = std::min(pixel + smoothing + 1, size);
        counts[pixel] = std::lround((runningSum[end] - runningSum[first]) / (end - first));
    }
    return counts;
}

Calibration FactoryCalibration(int deviceType) {
    // Where the search for the integration time ends on each light reference.
    constexpr double kReflectanceMs = 10.4;
    constexpr double kTransmittanceMs = 4.85;

    const Detector detector(deviceType);
    // With no lamp lit and no time, what is left is the dark level, 0.03 of the full scale at each
    // pixel.
    const Samples dark = detector.Expected({}, 0);
    Calibration calibration;
    calibration.CalibrationID = QUuid::createUuidV5({}, QString("factory %1").arg(deviceType));
    calibration.TransmittanceIntegrationTime = kTransmittanceMs;
    calibration.TransmittanceDarknessCalibrationValues = dark;
    // At the lamp's peak this gives 4.85 / 5.5 + 0.03, about 0.91 of the full scale, so the
    // reference does not saturate.
    calibration.TransmittanceLightCalibrationValues =
        detector.Expected({.topLampLit = true, .sample = Sample::Nothing}, kTransmittanceMs);

    const bool reflects = DeviceProfile(deviceType).HasReflectance();
    // Without reflectance the device type gets absent samples and an integration time of 0, rather
    // than curves of zeros.
    const auto over = [&](Sample sample) -> Samples {
        return reflects
                   ? detector.Expected({.bottomLampLit = true, .sample = sample}, kReflectanceMs)
                   : Samples::Absent();
    };
    calibration.ReflectanceIntegrationTime = reflects ? kReflectanceMs : 0;
    calibration.ReflectanceLightCalibrationValues = over(Sample::White);
    calibration.ReflectanceDarknessCalibrationValues = over(Sample::Black);
    calibration.ReflectanceDarknessLampOFFCalibrationValues = reflects ? dark : Samples::Absent();
    return calibration;
}

}  // namespace Quorvalette::Simulation
