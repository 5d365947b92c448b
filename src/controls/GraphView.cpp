/*
 * Converts between wavelengths, levels and pixels of the zoomed graph, and derives its labels,
 * scales and marks from that. XOf and WavelengthAt undo each other, as do YOf and LevelAt, so a
 * change to one formula needs the matching change in its partner. Zooming ends in a pan, which
 * keeps the offset within the drawing.
 */
#include "controls/GraphView.hpp"

#include <algorithm>
#include <cmath>

#include "model/Modes.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

constexpr int kWavelengthLabelCount = 12;

// Absorbance is stored as optical density × 100 / 3.
constexpr double kDensityPerPercent = 3.0 / 100;

double Span(WavelengthRange range) {
    return static_cast<double>(range.max) - range.min;
}

}  // namespace

double GraphView::XOf(double nm) const {
    return ((nm - range.min) / Span(range) - offset.x()) * zoom * size.width();
}

double GraphView::WavelengthAt(double x) const {
    return range.min + (offset.x() + x / size.width() / zoom) * Span(range);
}

double GraphView::YOf(double level) const {
    return (1 - level - offset.y()) * zoom * size.height();
}

double GraphView::LevelAt(double y) const {
    return 1 - offset.y() - y / size.height() / zoom;
}

GraphView GraphView::ZoomedTo(double newZoom, QPointF centre) const {
    GraphView zoomed = *this;
    zoomed.zoom = newZoom;
    // The pan runs on the copy, so it divides by the new zoom, while the factor here still uses
    // the old one. From zoom 1 to 2 at x = 452 of 904, it pans by -452 pixels and the offset goes
    // from 0 to 452 / 904 / 2 = 0.25, which leaves the middle in the middle.
    return zoomed.PannedBy(centre * (1 - newZoom / zoom));
}

GraphView GraphView::PannedBy(QPointF pixels) const {
    // At zoom 1 nothing is hidden and this is 0; at zoom 4 the corner can go as far as 0.75. A
    // zoom below 1 would make it negative and turn the bounds of the clamp around.
    const double furthest = 1 - 1 / zoom;
    GraphView panned = *this;
    panned.offset = {std::clamp(offset.x() - pixels.x() / size.width() / zoom, 0.0, furthest),
                     std::clamp(offset.y() - pixels.y() / size.height() / zoom, 0.0, furthest)};
    return panned;
}

QStringList WavelengthLabels(const GraphView& view) {
    QStringList labels;
    for (int i = 0; i < kWavelengthLabelCount; ++i) {
        const double centre = (i + 0.5) * view.size.width() / kWavelengthLabelCount;
        labels.append(MaskedText(view.WavelengthAt(centre), "0nm"));
    }
    return labels;
}

ValueAxis ValueAxisFor(const QString& mode, double maxPercent, double maxCountValue) {
    if (Modes::ShowsRawCounts(mode)) {
        return {maxCountValue, "0", ""};
    }
    if (mode == Modes::Reflectance || mode == Modes::Transmittance) {
        return {maxPercent, "0", " %"};
    }
    return {maxPercent * kDensityPerPercent, "0.##", " OD"};
}

int ValueLabelCount(double graphHeight) {
    if (graphHeight > 500) {
        return 9;
    }
    if (graphHeight > 400) {
        return 7;
    }
    return graphHeight > 200 ? 5 : 3;
}

QStringList ValueLabels(const GraphView& view, const ValueAxis& axis, int count) {
    QStringList labels;
    for (int i = 0; i < count; ++i) {
        // Counting from the upper edge leaves the bottom edge without a label.
        const double level = view.LevelAt(i * view.size.height() / count);
        labels.append(MaskedText(level * axis.top, axis.mask) + axis.unit);
    }
    return labels;
}

double NextMaxPercent(double maxPercent, double largest) {
    constexpr double kHeadroom = 1.2;
    constexpr double kLargestSlack = 0.25;
    constexpr double kHighestMaxPercent = 1e12;  // Keeps the arithmetic finite.

    // Relative to the mean of both. A top of 120 stays for 100, with 20 / 110 = 0.18, but for 90
    // it gives 30 / 105 = 0.29 and moves to 108.
    const double slack = (maxPercent - largest) / ((maxPercent + largest) / 2);
    if (largest > maxPercent || slack > kLargestSlack) {
        maxPercent = kHeadroom * largest;
    }
    return std::clamp(maxPercent, kLowestMaxPercent, kHighestMaxPercent);
}

double MaxZoomFactor(std::size_t curveCount) {
    if (curveCount < 10) {
        return 10;
    }
    if (curveCount < 20) {
        return 8;
    }
    return curveCount <= 50 ? 6 : 2;
}

QRectF CalculationBar(const GraphView& view, int nm) {
    if (nm < view.WavelengthAt(0) || nm > view.WavelengthAt(view.size.width())) {
        return {};
    }
    const double centre = std::nearbyint(nm - 0.5);
    return {QPointF(view.XOf(centre - 0.5), 0),
            QPointF(view.XOf(centre + 0.5), view.size.height())};
}

}  // namespace Quorvalette
