/*
 * Finds the peaks of a curve and decides where their labels go. FindPeaks works on bare values and
 * returns indexes, while PlacePeakLabels takes finished Peak records, turns them into view
 * positions and gives out room from the highest peak down. A CurveCover must hold the curves
 * before labels are placed, since it can only report those already added.
 */
#include "controls/Peaks.hpp"

#include <algorithm>
#include <cmath>

#include "controls/GraphView.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

// Between a peak and the lower edge of its label.
constexpr double kGap = 3;

// Labels of neighbouring peaks keep this far apart, so that their words do not run together.
constexpr double kLabelSpacing = 4;

// Half the thickness of a drawn curve, which a label must keep clear of too.
constexpr double kCurveReach = 1;

// The window includes the value itself, so a tie does not rule it out. An empty or level window
// yields no peak even when minPeakHeight is 0, as the last test wants a strictly smaller value.
// NaN neighbours fail both comparisons and have no say.
bool IsPeak(double value, std::span<const double> window, const PeakParameters& parameters) {
    if (!std::isfinite(value) || value < parameters.baseline ||
        std::ssize(window) < parameters.minPeakWidth ||
        std::ranges::any_of(window, [&](double other) { return other > value; })) {
        return false;
    }
    return std::ranges::any_of(window, [&](double other) {
        return other < value && value - other >= parameters.minPeakHeight;
    });
}

}  // namespace

std::vector<std::size_t> FindPeaks(std::span<const double> values,
                                   const PeakParameters& parameters) {
    const std::size_t length = std::max(parameters.window, 0);
    std::vector<std::size_t> peaks;
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Near the start the window keeps its length, near the end it is cut short. With a window
        // of 5 over 12 values, index 1 sees 0 to 4, index 6 sees 4 to 8 and index 11 only 9 to 11,
        // which a minPeakWidth of 4 rejects.
        const std::size_t start = i - std::min(i, length / 2);
        if (IsPeak(values[i], values.subspan(start, std::min(length, values.size() - start)),
                   parameters)) {
            peaks.push_back(i);
        }
    }
    return peaks;
}

// A width of 300 gives 301 columns, so that x = 300, the right edge itself, has one too. Without a
// finite positive width there are none, and Crosses finds nothing.
CurveCover::CurveCover(double width)
    : columns_(std::isfinite(width) && width > 0 ? static_cast<std::size_t>(width) + 1 : 0) {}

void CurveCover::Add(std::size_t owner, std::span<const QLineF> lines) {
    std::vector<Span> spans(columns_);
    for (QLineF line : lines) {
        if (line.x1() > line.x2()) {
            line = {line.p2(), line.p1()};
        }
        if (!std::isfinite(line.x1()) || !std::isfinite(line.x2()) || !std::isfinite(line.y1()) ||
            !std::isfinite(line.y2()) || line.x2() < 0 || columns_ == 0) {
            continue;
        }
        const auto yAt = [&](double x) {
            return line.dx() == 0 ? line.y1() : line.y1() + (x - line.x1()) * line.dy() / line.dx();
        };
        const double end = columns_ - 1.0;
        // A line that starts right of the last column gets first = columns_, which is past the
        // largest last, so the loop does not run.
        const auto first = static_cast<std::size_t>(std::clamp(line.x1(), 0.0, columns_ * 1.0));
        const auto last = static_cast<std::size_t>(std::min(end, line.x2()));
        for (std::size_t column = first; column <= last; ++column) {
            const double from = std::max(line.x1(), 1.0 * column);
            const double to = std::min(line.x2(), column + 1.0);
            const auto [low, high] = std::minmax(yAt(from), yAt(to));
            Span& span = spans[column];
            span.top = std::min(span.top, static_cast<float>(low));
            span.bottom = std::max(span.bottom, static_cast<float>(high));
        }
    }
    curves_.emplace_back(owner, std::move(spans));
}

bool CurveCover::Crosses(const QRectF& area, std::size_t owner) const {
    // Negated so that a NaN right edge also ends here, before it would be cast to a column number.
    if (columns_ == 0 || !(area.right() >= 0)) {
        return false;
    }
    const double end = columns_ - 1.0;
    const auto first = static_cast<std::size_t>(std::clamp(area.left(), 0.0, columns_ * 1.0));
    const auto last = static_cast<std::size_t>(std::min(end, area.right()));
    const double top = area.top() - kCurveReach;
    const double bottom = area.bottom() + kCurveReach;
    return std::ranges::any_of(curves_, [&](const auto& curve) {
        if (curve.first == owner) {
            return false;
        }
        for (std::size_t column = first; column <= last; ++column) {
            const Span& span = curve.second[column];
            // A column the curve does not reach still holds its infinite start values, which fail
            // this test.
            if (span.top <= bottom && span.bottom >= top) {
                return true;
            }
        }
        return false;
    });
}

PeakLayout PlacePeakLabels(std::span<const Peak> peaks, const GraphView& view, double top,
                           const TextMeasure& measure, const CurveCover& cover) {
    const QRectF whole(QPointF(), view.size);
    struct InView {
        const Peak* peak;
        QPointF at;
    };
    std::vector<InView> inView;
    for (const Peak& peak : peaks) {
        const QPointF at(view.XOf(peak.wavelength), view.YOf(peak.value / top));
        if (std::isfinite(at.x()) && std::isfinite(at.y()) && at.x() >= 0 &&
            at.x() <= whole.right() && at.y() >= 0 && at.y() <= whole.bottom()) {
            inView.push_back({&peak, at});
        }
    }
    std::ranges::stable_sort(inView, std::greater{},
                             [](const InView& each) { return each.peak->value; });

    PeakLayout layout;
    // The labels are captured by reference, so each try sees those placed so far.
    const auto isFree = [&](const QRectF& area, std::size_t owner) {
        const QRectF spaced = area.adjusted(-kLabelSpacing / 2, 0, kLabelSpacing / 2, 0);
        return whole.contains(area) && !cover.Crosses(area, owner) &&
               std::ranges::none_of(layout.labels, [&](const PeakLabel& other) {
                   return other.area.intersects(spaced);
               });
    };
    for (const auto& [peak, at] : inView) {
        // Marked before any room is sought, so a peak whose label fits nowhere keeps its mark.
        layout.marks.push_back({at, peak->color});
        const QString text = MaskedText(peak->wavelength, "0nm");
        const QSizeF size = measure(text);
        // In a view 200 wide, a label 40 wide for a peak at x = 5 starts at 0, not -15. The inner
        // max keeps the bounds of clamp in order when the label is wider than the view; isFree
        // then refuses it.
        const double left =
            std::clamp(at.x() - size.width() / 2, 0.0, std::max(0.0, whole.width() - size.width()));
        // Just above the peak, else a line higher, else below it; further off it would seem to
        // belong to another.
        for (const double labelTop :
             {at.y() - kGap - size.height(), at.y() - kGap - 2 * size.height(), at.y() + kGap}) {
            // For a peak at y = 100 and a text 12 high, the tops tried are 85, 73 and 103.
            const QRectF area(QPointF(left, labelTop), size);
            if (isFree(area, peak->owner)) {
                layout.labels.push_back({text, area, peak->color});
                break;
            }
        }
    }
    return layout;
}

}  // namespace Quorvalette
