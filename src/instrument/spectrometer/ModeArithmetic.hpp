#pragma once

#include "model/Measurement.hpp"

// From raw counts to the values of each mode. Every result has a finite value that is not negative
// for every pixel, whatever the curves hold and however short they are.
namespace Quorvalette {

/// Scans are combined by halving, so the last one weighs a half, the one before a quarter.
Samples Halved(const Samples& combined, const Samples& scan);

/// In per cent, from the counts and the integration time of `raw`.
std::vector<double> Reflectance(const SpectrometerData& raw, const Calibration& calibration);

/// The same; `dark` is a scan with the lamps off, whose first pixels give the dark level.
std::vector<double> Transmittance(const SpectrometerData& raw, const Samples& dark,
                                  const Calibration& calibration);

/// Optical density × 100 / 3, from percentages. Variant 1 has no reflectance and ignores it.
std::vector<double> Absorbance(int deviceType, const Samples& reflectance,
                               const Samples& transmittance);

enum class Edges { Smoothed, Untouched };

/// A running mean over `pixels` to either side. It works in place from the left, so the left
/// neighbours of a value are already smoothed.
Samples Smoothed(std::vector<double> values, std::size_t pixels, Edges edges);

/// Counts in per cent of the full scale, at whole nanometres.
std::vector<MainChartData> ScopePoints(const SpectrometerData& raw, double fullScale);

}  // namespace Quorvalette
