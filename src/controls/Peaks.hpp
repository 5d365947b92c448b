#pragma once

#include <QColor>
#include <QPointF>

#include <span>
#include <vector>

namespace Quorvalette {

struct GraphView;

struct PeakParameters {
    double baseline = 0;
    int window = 0;
    double minPeakHeight = 0;
    int minPeakWidth = 0;

    bool operator==(const PeakParameters&) const = default;
};

/// The indexes, ascending, whose value is the largest of the window around them, reaches the
/// baseline and stands high enough above the window's smallest. All of a flat top is reported.
std::vector<std::size_t> FindPeaks(std::span<const double> values,
                                   const PeakParameters& parameters);

struct Peak {
    double wavelength = 0;
    double value = 0;
    QColor color;
};

struct PeakLabel {
    QString text;
    QPointF position;  ///< The text's upper left corner.
    QColor color;
};

/// The labels that are in view. Each stands just above its peak, and steps down from the top edge
/// and from an earlier label. `top` is the value at level 1.
std::vector<PeakLabel> PlacePeakLabels(std::span<const Peak> peaks, const GraphView& view,
                                       double top);

}  // namespace Quorvalette
