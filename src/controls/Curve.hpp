#pragma once

#include <QLineF>

#include <vector>

#include "model/Measurement.hpp"

namespace Quorvalette {

struct GraphView;

inline constexpr double kCurveThickness = 2;

/// One line of the line graph.
struct Curve {
    Samples wavelengths;
    Samples values;

    /// The length of each dash and each gap, in line thicknesses; 0 for a solid line.
    int dash = 0;
};

/// One curve, or for absorbance the spectra it was worked out from as well.
std::vector<Curve> StoredCurves(const Measurement& measurement, const DeviceProfile& device);

/// The single curve that stands for a spectrum that has just arrived.
Curve PointsWork(const Measurement& measurement, const DeviceProfile& device);

/// Every how many pixels a curve gets a point, given how many curves the graph already holds.
int StoredCurveStep(std::size_t curveCount);
int LiveCurveStep(std::size_t curveCount);

/// The pieces of the curve that are in view, as separate lines: QPainter draws those several times
/// faster than one polyline. `top` is the value at level 1. Zooming in brings back the points that
/// `step` leaves out, and a value that is not a number leaves a gap.
std::vector<QLineF> CurveLines(const Curve& curve, const GraphView& view, double top, int step);

}  // namespace Quorvalette
