#pragma once

#include <QRectF>
#include <QStringList>

#include "model/Measurement.hpp"

namespace Quorvalette {

/// The part of the line graph's drawing that is on the screen. Curves, axes, marks and peak labels
/// all find their place through it, which is why they agree.
///
/// A level is a height in the unzoomed drawing: 0 at the bottom of the scale, 1 at its top.
struct GraphView {
    WavelengthRange range;
    QSizeF size{904, 250};
    double zoom = 1;

    /// The view's upper left corner as a share of the whole drawing, so that it survives a resize.
    QPointF offset;

    [[nodiscard]] double XOf(double nm) const;
    [[nodiscard]] double WavelengthAt(double x) const;
    [[nodiscard]] double YOf(double level) const;
    [[nodiscard]] double LevelAt(double y) const;

    /// What lies under `centre` stays there, as far as the drawing's edges allow.
    [[nodiscard]] GraphView ZoomedTo(double newZoom, QPointF centre) const;
    [[nodiscard]] GraphView PannedBy(QPointF pixels) const;

    bool operator==(const GraphView&) const = default;
};

/// The wavelengths under the centres of twelve equal slices of the view.
QStringList WavelengthLabels(const GraphView& view);

/// What the value axis reads at level 1, and how it writes its numbers.
struct ValueAxis {
    double top = 0;
    QString mask;
    QString unit;
};

/// Counts in the scope modes, per cent in reflectance and transmittance, else optical density.
ValueAxis ValueAxisFor(const QString& mode, double maxPercent, double maxCountValue);

int ValueLabelCount(double graphHeight);

/// The values at the upper edges of `count` equal slices of the view, from the top.
QStringList ValueLabels(const GraphView& view, const ValueAxis& axis, int count);

inline constexpr double kLowestMaxPercent = 100;

/// The top of the scale once `largest` is the largest value shown. It moves only when the curves
/// leave the graph or shrink markedly, so that a live trace does not make it flutter.
double NextMaxPercent(double maxPercent, double largest);

double MaxZoomFactor(std::size_t curveCount);

/// The mark, one nanometre wide, of a wavelength that a formula reads; empty outside the view.
QRectF CalculationBar(const GraphView& view, int nm);

}  // namespace Quorvalette
