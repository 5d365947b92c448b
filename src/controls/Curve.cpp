/*
 * Turns measurements into curves, and curves into line segments ready to draw. StoredCurves and
 * PointsWork choose which spectra to show, and the step functions choose how densely to sample
 * them. CurveLines maps the samples to view positions, drops what lies outside and cuts the rest
 * into dashes where the curve asks for them.
 */
#include "controls/Curve.hpp"

#include <algorithm>
#include <cmath>

#include "controls/GraphView.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"

namespace Quorvalette {
namespace {

constexpr int kReflectanceDash = 12;
constexpr int kTransmittanceDash = 2;

Curve CurveOf(const SpectrometerData& spectrum, int dash = 0) {
    return {spectrum.Wavelengths, spectrum.AdjustedValues, dash};
}

Curve CurveOf(const std::vector<MainChartData>& points, const Samples& pixelWavelengths) {
    std::vector<double> wavelengths;
    std::vector<double> values;
    for (const MainChartData& point : points) {
        // Scope points carry whole nanometres, which would draw as a staircase.
        const double exact = pixelWavelengths.At(values.size());
        // Until the push below, values.size() is the index of the current point. A point at 500
        // whose pixel lies at 500.37 is drawn at 500.37; if the whole parts differ, the point
        // keeps its own wavelength.
        wavelengths.push_back(std::trunc(exact) == point.Wavelength ? exact : point.Wavelength);
        values.push_back(point.Value);
    }
    return {std::move(wavelengths), std::move(values)};
}

// Holding far points near the view bounds the work, whatever numbers a file holds.
double Near(double position, double extent) {
    // For an extent of 800 the result lies from -8000 to 8800. NaN passes through unchanged, which
    // Crosses relies on to leave a gap.
    return std::clamp(position, -10 * extent, 11 * extent);
}

// Tests one axis for overlap with the view, not whether an end is inside: from -50 to 900 crosses
// an extent of 800.
bool Crosses(double from, double to, double extent) {
    return !std::isnan(from) && !std::isnan(to) && std::max(from, to) >= 0 &&
           std::min(from, to) <= extent;
}

std::vector<QLineF> Dashed(const std::vector<QLineF>& lines, int dash) {
    const double period = 2 * dash * kCurveThickness;
    // For a dash of 12 the period is 48 pixels: 22 inked, plus 1 from the cap at each end, makes
    // 24 on and 24 off.
    const double inked = (dash - 1) * kCurveThickness;  // The line's square caps add the rest.
    std::vector<QLineF> dashes;
    double phase = 0;
    for (const QLineF& line : lines) {
        const double length = line.length();
        // Starts before the line by the phase left over from the previous one, so the pattern runs
        // on across the short pieces of a curve instead of restarting at each.
        for (double start = -phase; start < length; start += period) {
            const double from = std::max(start, 0.0);
            const double to = std::min(start + inked, length);
            // Also keeps a line of zero length from reaching the division.
            if (from < to) {
                dashes.emplace_back(line.pointAt(from / length), line.pointAt(to / length));
            }
        }
        phase = std::fmod(phase + length, period);
    }
    return dashes;
}

}  // namespace

std::vector<Curve> StoredCurves(const Measurement& measurement, const DeviceProfile& device) {
    std::vector<Curve> curves;
    if (measurement.Mode == Modes::Absorbance) {
        if (device.HasReflectance() && measurement.ReflectanceData) {
            curves.push_back(CurveOf(*measurement.ReflectanceData, kReflectanceDash));
        }
        if (measurement.TransmittanceData) {
            curves.push_back(CurveOf(*measurement.TransmittanceData, kTransmittanceDash));
        }
    }
    if (const SpectrometerData* spectrum = measurement.MainSpectrum()) {
        curves.push_back(CurveOf(*spectrum));
    }
    return curves;
}

Curve PointsWork(const Measurement& measurement, const DeviceProfile& device) {
    if (measurement.SpectraData) {
        return CurveOf(*measurement.SpectraData, device.Wavelengths());
    }
    // The first spectrum present wins, in this order; with none, the curve is empty.
    for (const auto* spectrum : {&measurement.AbsorbanceData, &measurement.ReflectanceData,
                                 &measurement.TransmittanceData}) {
        if (*spectrum) {
            return CurveOf(**spectrum);
        }
    }
    return {};
}

int StoredCurveStep(std::size_t curveCount) {
    if (curveCount < 10) {
        return 2;
    }
    return curveCount < 40 ? 3 : 6;
}

int LiveCurveStep(std::size_t curveCount) {
    return curveCount <= 10 ? 1 : 2;
}

std::vector<QLineF> CurveLines(const Curve& curve, const GraphView& view, double top, int step) {
    // Step 6 at zoom 2 takes every third pixel, and from zoom 6 on every pixel is used.
    const auto stride = static_cast<std::size_t>(std::max(1.0, step / view.zoom));
    const std::size_t count = std::min(curve.wavelengths.size(), curve.values.size());
    std::vector<QLineF> lines;
    QPointF from;
    for (std::size_t i = 0; i < count; i += stride) {
        const QPointF to(Near(view.XOf(curve.wavelengths[i]), view.size.width()),
                         Near(view.YOf(curve.values[i] / top), view.size.height()));
        if (i > 0 && Crosses(from.x(), to.x(), view.size.width()) &&
            Crosses(from.y(), to.y(), view.size.height())) {
            lines.emplace_back(from, to);
        }
        // Moves on even when no line was added. After a NaN point, both the line into it and the
        // line out of it are therefore missing.
        from = to;
    }
    // Dashing comes last, so the work is spent on visible pieces alone.
    return curve.dash > 0 ? Dashed(lines, curve.dash) : lines;
}

}  // namespace Quorvalette
