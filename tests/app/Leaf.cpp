/*
 * Compares a measurement with fixed figures for the simulator's leaf at four wavelengths and
 * describes the first one that is off.
 */
#include "app/Leaf.hpp"

#include <cmath>

#include "model/Records.hpp"

namespace Quorvalette::Testing {
namespace {

/// In nanometres and per cent.
struct Figure {
    int nm;
    double reflectance;
    double transmittance;
};
constexpr Figure kLeaf[] = {
    {550, 14.9, 7.7}, {680, 5.0, 0.4}, {800, 52.8, 36.9}, {970, 51.5, 37.3}};
// In points of per cent: for 14.9 a reading of 14.0 passes and 13.8 does not.
constexpr double kTolerance = 1;

/// Not a number when the spectrum is missing.
double MeanAround(const std::optional<SpectrometerData>& spectrum, int nm) {
    double sum = 0;
    double count = 0;
    for (std::size_t pixel = 0; spectrum && pixel < spectrum->Wavelengths.size(); ++pixel) {
        if (std::abs(spectrum->Wavelengths[pixel] - nm) < 2) {
            sum += spectrum->AdjustedValues.At(pixel);
            ++count;
        }
    }
    return count > 0 ? sum / count : NAN;
}

}  // namespace

QString DifferenceFromLeaf(const MeasurementRecord& measurement) {
    const bool reflects = measurement.ReflectanceData.has_value();
    for (const auto& [nm, reflectance, transmittance] : kLeaf) {
        double found = MeanAround(measurement.TransmittanceData, nm);
        double expected = transmittance;
        if (measurement.Mode == "Reflectance") {
            found = MeanAround(measurement.ReflectanceData, nm);
            expected = reflectance;
        } else if (measurement.Mode == "Absorbance") {
            // Compared as the light that the leaf did not absorb.
            found = 100 * std::pow(10, -MeanAround(measurement.AbsorbanceData, nm) * 3 / 100);
            // A stored absorbance of 100 stands for 3 OD, so 42.25 means about 5.4 % of the light.
            // With reflectance in the record, 680 nm expects 0.4 + 5.0 = 5.4; without it, 0.4
            // alone.
            expected += reflects ? reflectance : 0;
        }
        // Put as a negated <= so that NAN, the mean of a missing spectrum, counts as a difference;
        // a plain > would let it pass.
        if (!(std::abs(found - expected) <= kTolerance)) {
            return QString("%1 in place of %2 at %3 nm.").arg(found).arg(expected).arg(nm);
        }
    }
    return {};
}

}  // namespace Quorvalette::Testing
