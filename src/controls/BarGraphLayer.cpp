#include "controls/BarGraphLayer.hpp"

#include <QPainter>

#include <algorithm>
#include <cmath>

#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

constexpr double kMargin = 14;
constexpr double kBarGap = 2;

// However low the splitter leaves the graph, the labels leave most of it to the bars.
constexpr double kLargestLabelShare = 0.1;

double Luminance(const QColor& color) {
    const auto linear = [](double channel) { return std::pow(channel, 2.2); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

/// The title's own colour, unless that would be lost on the band.
QColor TitleInk(const Calculation& calculation) {
    constexpr double kLeastContrast = 3;
    constexpr double kFlare = 0.05;
    const double band = calculation.Color.alpha() == 0 ? 1 : Luminance(calculation.Color);
    const auto [dark, light] = std::minmax({band, Luminance(calculation.TitleColor)});
    if (calculation.TitleColor.alpha() > 0 &&
        (light + kFlare) / (dark + kFlare) >= kLeastContrast) {
        return calculation.TitleColor;
    }
    return band < 0.18 ? Qt::white : Qt::black;
}

}  // namespace

void BarGraphLayer::SetGraph(MyBarGraph* graph) {
    graph_ = graph;
    if (graph) {
        connect(graph, &MyBarGraph::changed, this, [this] { update(); });
    }
}

void BarGraphLayer::SetContentX(double x) {
    contentX_ = x;
    update();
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
    const double right = left + group.barWidth * static_cast<double>(group.values.size());
    if (right < 0 || left > width()) {
        return;
    }
    const double layerHeight = height() - 2 * kMargin;
    // Every group leaves room for the largest label, so that their longest bars are equally long.
    const int largestSize = std::max(qRound(layerHeight * kLargestLabelShare), kSmallestLabelSize);
    const double labelHeight = QFontMetrics(graph_->FontAt(largestSize)).height();
    const BarScale scale(group.values.View(), graph_->Signs(), layerHeight, labelHeight);

    painter.setFont(graph_->FontAt(std::min(group.fontSize, largestSize)));
    painter.setPen(labelColor_);
    for (qsizetype i = 0; i < std::ssize(group.values); ++i) {
        const double x = left + group.barWidth * static_cast<double>(i);
        if (x + group.barWidth > 0 && x < width()) {
            const BarPlace place = scale.Place(group.values[i]);
            const Qt::Alignment towardsBar = group.values[i] < 0 ? Qt::AlignTop : Qt::AlignBottom;
            painter.fillRect(QRectF(x, place.top, group.barWidth - kBarGap, place.height),
                             graph_->BarColors()[i]);
            painter.drawText(QRectF(x, place.labelTop, group.barWidth - kBarGap, labelHeight),
                             Qt::AlignHCenter | towardsBar | Qt::TextDontClip,
                             MaskedText(group.values[i], group.mask));
        }
    }
    PaintBand(painter, *group.calculation,
              {left, scale.BandTop(), right - left - kBarGap, kCalculationRectangleHeight});
}

void BarGraphLayer::PaintBand(QPainter& painter, const Calculation& calculation,
                              const QRectF& band) const {
    painter.fillRect(band, calculation.Color);

    // A group may be many screens wide, so its title stays in the part that can be seen.
    const double half = QFontMetricsF(titleFont_).horizontalAdvance(calculation.Title) / 2;
    const double seen = (std::max(band.left(), 0.0) + std::min(band.right(), width())) / 2;
    const double centre = std::max(band.left() + half, std::min(seen, band.right() - half));
    painter.setFont(titleFont_);
    painter.setPen(TitleInk(calculation));
    painter.drawText(QRectF(centre - half, band.top(), 2 * half, band.height()),
                     Qt::AlignCenter | Qt::TextDontClip | Qt::TextSingleLine, calculation.Title);
}

}  // namespace Quorvalette
