/*
 * Paints the visible part of a bar graph and reports the band its bars grow from. The groups,
 * fonts and colours come from the MyBarGraph, whose changed signal triggers a repaint and a new
 * band. Painting shifts each group left by contentX_ and lets a BarScale place its bars. A graph
 * has to be set before painting or reading the text.
 */
#include "controls/BarGraphLayer.hpp"

#include <QPainter>

#include <algorithm>

#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

// Left free above and below the bars. Band and PaintGroup both subtract it twice from the height,
// and have to agree for the bars to meet the band.
constexpr double kMargin = 14;

// However low the splitter leaves the graph, the labels leave room for the bars.
constexpr double kLargestLabelShare = 0.18;

}  // namespace

BarGraphLayer::BarGraphLayer(QQuickItem* parent) : QQuickPaintedItem(parent) {
    // The band's position is worked out from the height, so a resize moves it.
    connect(this, &QQuickItem::heightChanged, this, &BarGraphLayer::bandMoved);
}

void BarGraphLayer::SetGraph(MyBarGraph* graph) {
    graph_ = graph;
    if (graph) {
        connect(graph, &MyBarGraph::changed, this, [this] { update(); });
        connect(graph, &MyBarGraph::changed, this, &BarGraphLayer::bandMoved);
        emit bandMoved();
    }
}

void BarGraphLayer::SetContentX(double x) {
    contentX_ = x;
    update();
}

QRectF BarGraphLayer::Band() const {
    const SignMode signs = graph_ ? graph_->Signs() : SignMode::AllPositive;
    // In the item's own coordinates, so the margin is added here, while paint gets it by
    // translating the painter. At a height of 228 the layer is 200, and an all-positive band
    // starts at 14 + 175 = 189.
    return {0, kMargin + BandTop(signs, height() - 2 * kMargin), width(),
            kCalculationRectangleHeight};
}

QString BarGraphLayer::Text() const {
    QStringList groups;
    for (const MyBarGraph::Group& group : graph_->Groups()) {
        QStringList words{group.calculation->Title};
        for (const double value : group.values) {
            words.append(MaskedText(value, group.mask));
        }
        groups.append(words.join(' '));
    }
    return groups.join("; ");
}

void BarGraphLayer::paint(QPainter* painter) {
    painter->translate(0, kMargin);
    for (const MyBarGraph::Group& group : graph_->Groups()) {
        PaintGroup(*painter, group);
    }
}

void BarGraphLayer::PaintGroup(QPainter& painter, const MyBarGraph::Group& group) const {
    const double left = qRound(group.left - contentX_);
    const double right = left + group.Width();
    // Groups wholly outside the window are skipped before any font or scale is set up.
    if (right < 0 || left > width()) {
        return;
    }
    const double layerHeight = height() - 2 * kMargin;
    // A layer 100 high allows size 18; a very low one still gets the smallest readable size.
    const int largestSize = std::max(qRound(layerHeight * kLargestLabelShare), kSmallestLabelSize);
    painter.setFont(graph_->FontAt(std::min(group.fontSize, largestSize)));
    // Has to follow setFont, since the metrics are those of the painter's current font.
    const double labelHeight = painter.fontMetrics().height();
    // The scale is the group's own, but the sign mode is the graph's, which keeps the zero line
    // level across groups.
    const BarScale scale(group.values.View(), graph_->Signs(), layerHeight, labelHeight);

    painter.setPen(labelColor_);
    for (qsizetype i = 0; i < std::ssize(group.values); ++i) {
        const double x = left + group.barWidth * static_cast<double>(i);
        if (x + group.barWidth > 0 && x < width()) {
            const BarPlace place = scale.Place(group.values[i]);
            // The label's text is pushed to the edge of its box that touches the bar.
            const Qt::Alignment towardsBar = group.values[i] < 0 ? Qt::AlignTop : Qt::AlignBottom;
            // Colours go by position within the group, so the graph needs at least as many colours
            // as a group has values.
            painter.fillRect(QRectF(x, place.top, group.barWidth - kBarGap, place.height),
                             graph_->BarColors()[i]);
            painter.drawText(QRectF(x, place.labelTop, group.barWidth - kBarGap, labelHeight),
                             Qt::AlignHCenter | towardsBar | Qt::TextDontClip,
                             MaskedText(group.values[i], group.mask));
        }
    }
}

}  // namespace Quorvalette
