#pragma once

#include <QColor>
#include <QLineF>
#include <QRectF>

#include <functional>
#include <limits>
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

    /// Which curve it belongs to, so that its label may stand on that one alone.
    std::size_t owner = 0;
};

struct PeakLabel {
    QString text;
    QRectF area;  ///< Where the text is drawn, in the view.
    QColor color;
};

/// Where a peak is, so that one without a label is still seen.
struct PeakMark {
    QPointF at;
    QColor color;
};

struct PeakLayout {
    std::vector<PeakLabel> labels;
    std::vector<PeakMark> marks;
};

/// The heights that each curve covers in each column of pixels of the view.
class CurveCover {
public:
    explicit CurveCover(double width);

    void Add(std::size_t owner, std::span<const QLineF> lines);

    /// Whether a curve of another owner passes through the area.
    [[nodiscard]] bool Crosses(const QRectF& area, std::size_t owner) const;

private:
    struct Span {
        float top = std::numeric_limits<float>::infinity();
        float bottom = -std::numeric_limits<float>::infinity();
    };

    std::size_t columns_;
    std::vector<std::pair<std::size_t, std::vector<Span>>> curves_;
};

/// The size of a text as it is drawn.
using TextMeasure = std::function<QSizeF(const QString&)>;

/// Marks every peak in view, and labels each where its label overlaps no other and no curve but
/// its own. The higher peaks are labelled first, so where room is short they keep theirs. A label
/// stands just above its peak, else a line higher, else below. `top` is the value at level 1.
PeakLayout PlacePeakLabels(std::span<const Peak> peaks, const GraphView& view, double top,
                           const TextMeasure& measure, const CurveCover& cover);

}  // namespace Quorvalette
