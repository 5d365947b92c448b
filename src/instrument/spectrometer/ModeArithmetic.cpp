/*
 * Turns raw counts into percentages, absorbance and chart points, pixel by pixel. The formulas
 * divide without checking, because PerPixel replaces results that are NaN, infinite, zero or
 * negative. Counts are divided by their integration time before they are compared, so a sample and
 * its reference may have been scanned for different times. Smoothing is a separate last step that
 * the caller applies to the finished values.
 */
#include "instrument/spectrometer/ModeArithmetic.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Quorvalette {
namespace {

constexpr std::size_t kDarkPixels = 30;

// Keeps the logarithm finite for a sample that swallows all light.
constexpr double kLeastPercent = 0.05;

// What cannot be a value becomes zero; an infinite one takes its left neighbour's.
std::vector<double> PerPixel(std::invocable<std::size_t> auto formula) {
    std::vector<double> values(kPixelCount);
    double previous = 0;
    for (std::size_t pixel = 0; pixel < values.size(); ++pixel) {
        const double value = formula(pixel);
        // Negative infinity is caught here too, so only positive infinity takes the neighbour's
        // value. The results 5, inf, NaN, inf become 5, 5, 0, 0.
        if (std::isnan(value) || value <= 0) {
            previous = 0;
        } else if (!std::isinf(value)) {
            previous = value;
        }
        values[pixel] = previous;
    }
    return values;
}

// 100 % gives 0, 10 % gives 33.3 and 0.1 % gives 100. More than 100 % turns negative, which
// PerPixel makes zero.
double AbsorbanceOf(double percent) {
    return (2 - std::log10(percent)) * 100 / 3;
}

// The mean of a value and up to `reach` of those that follow it.
double MeanAhead(auto value, auto end, std::size_t reach) {
    const auto count =
        std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(reach) + 1, end - value);
    return std::accumulate(value, value + count, 0.0) / static_cast<double>(count);
}

}  // namespace

Samples Halved(const Samples& combined, const Samples& scan) {
    return PerPixel([&](std::size_t i) { return (scan.At(i) + combined.At(i)) * 0.5; });
}

std::vector<double> Reflectance(const SpectrometerData& raw, const Calibration& calibration) {
    const double time = raw.IntegrationTime;
    const double calibratedTime = calibration.ReflectanceIntegrationTime;
    // With lamp-off counts of 100, dark 120 and light 900 at 4 ms, black is 20 and white 800, so
    // the scale is 780 / 4 = 195 per ms. A sample of 500 at 2 ms gives 250 - 50 - 5 = 195, which
    // is 100 %.
    return PerPixel([&](std::size_t i) {
        const double lampOff = calibration.ReflectanceDarknessLampOFFCalibrationValues.At(i);
        const double black = calibration.ReflectanceDarknessCalibrationValues.At(i) - lampOff;
        const double white = calibration.ReflectanceLightCalibrationValues.At(i) - lampOff;
        const double sample = (raw.Values.At(i) / time - lampOff / time) - black / calibratedTime;
        return sample / ((white - black) / calibratedTime) * 100;
    });
}

std::vector<double> Transmittance(const SpectrometerData& raw, const Samples& dark,
                                  const Calibration& calibration) {
    const auto first = dark.View().first(std::min(kDarkPixels, dark.size()));
    const double level = std::accumulate(first.begin(), first.end(), 0.0) / kDarkPixels;
    // One dark level serves all pixels. With a level of 100 and a light reference of 900 at 4 ms,
    // open is 200 per ms; a sample of 300 at 2 ms gives 100 per ms, so 50 %.
    return PerPixel([&](std::size_t i) {
        const double open = (calibration.TransmittanceLightCalibrationValues.At(i) - level) /
                            calibration.TransmittanceIntegrationTime;
        return (raw.Values.At(i) - level) / raw.IntegrationTime / open * 100;
    });
}

std::vector<double> Absorbance(int deviceType, const Samples& reflectance,
                               const Samples& transmittance) {
    return PerPixel([&](std::size_t i) {
        // Each part is held to at least 0.05 %, so the sum is at least 0.1 % and the absorbance at
        // most 100. Device type 1 uses transmittance alone and without that floor.
        if (deviceType == 0) {
            return AbsorbanceOf(std::max(kLeastPercent, transmittance.At(i)) +
                                std::max(kLeastPercent, reflectance.At(i)));
        }
        return deviceType == 1 ? AbsorbanceOf(transmittance.At(i)) : 0;
    });
}

Samples Smoothed(std::vector<double> values, std::size_t pixels, Edges edges) {
    const std::size_t size = values.size();
    const auto edge =
        static_cast<std::ptrdiff_t>(edges == Edges::Smoothed ? std::min(pixels, size) : 0);
    // Runs forwards so that each mean reads only values that are still unsmoothed.
    for (auto value = values.begin(); value != values.begin() + edge; ++value) {
        *value = MeanAhead(value, values.end(), pixels);
    }
    // Works in place, so the left neighbours are already smoothed when they are read and the
    // direction matters: 3, 9, 0, 3 with one pixel gives 4 and then (0 + 4 + 3) / 3 = 2.33. Adding
    // on the left of the comparison avoids an unsigned wrap when there are fewer values than
    // pixels.
    for (std::size_t i = pixels; i + pixels < size; ++i) {
        for (std::size_t k = 1; k <= pixels; ++k) {
            values[i] += values[i - k] + values[i + k];
        }
        values[i] /= static_cast<double>(2 * pixels + 1);
    }
    // The reverse iterator built from value + 1 points at value itself, so the mean looks back
    // towards the start.
    for (auto value = values.end() - edge; value != values.end(); ++value) {
        *value = MeanAhead(std::reverse_iterator(value + 1), values.rend(), pixels);
    }
    return values;
}

std::vector<MainChartData> ScopePoints(const SpectrometerData& raw, double fullScale) {
    std::vector<MainChartData> points(raw.Values.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        // Wavelengths lose their fraction, 450.9 becoming 450, and counts become percent of full
        // scale.
        points[i] = {std::trunc(raw.Wavelengths.At(i)), raw.Values[i] / fullScale * 100};
    }
    return points;
}

}  // namespace Quorvalette
