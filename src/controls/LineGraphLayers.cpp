#include "controls/LineGraphLayers.hpp"

#include <QPainter>

#include <algorithm>

namespace Quorvalette {
namespace {

void PlotMeasurement(QPainter& painter, const MyGraph& graph, const MyGraph::Trace& trace,
                     int step) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(trace.color, kCurveThickness));
    for (const Curve& curve : trace.curves) {
        const std::vector<QLineF> lines = CurveLines(curve, graph.View(), graph.TopOf(trace), step);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
}

}  // namespace

void StoredCurvesLayer::SetGraph(MyGraph* graph) {
    graph_ = graph;
    if (graph) {
        connect(graph, &MyGraph::storedChanged, this, [this] { update(); });
    }
}

void StoredCurvesLayer::paint(QPainter* painter) {
    std::size_t curveCount = 0;
    for (const MyGraph::Trace& trace : graph_->Stored()) {
        PlotMeasurement(*painter, *graph_, trace, StoredCurveStep(curveCount));
        curveCount += trace.curves.size();
    }
}

void LiveCurveLayer::SetGraph(MyGraph* graph) {
    graph_ = graph;
    if (graph) {
        connect(graph, &MyGraph::liveChanged, this, [this] { update(); });
    }
}

QString LiveCurveLayer::PeakLabels() const {
    QStringList texts;
    for (const PeakLabel& label : graph_->PeakLabels()) {
        texts.append(label.text);
    }
    return texts.join(' ');
}

void LiveCurveLayer::paint(QPainter* painter) {
    PlotMeasurement(*painter, *graph_, graph_->Live(), LiveCurveStep(graph_->CurveCount()));

    painter->setFont(font_);
    const QFontMetricsF metrics(font_);
    std::vector<QRectF> taken;
    for (const PeakLabel& label : graph_->PeakLabels()) {
        const double length = metrics.horizontalAdvance(label.text);
        const double left = std::min(label.position.x(), width() - length);
        const QRectF area(left, label.position.y(), length, metrics.capHeight());

        // Of two labels in one place, neither could be read.
        if (std::ranges::none_of(taken,
                                 [&](const QRectF& other) { return other.intersects(area); })) {
            taken.push_back(area);
            painter->setPen(label.color);
            painter->drawText(area, Qt::AlignCenter | Qt::TextDontClip, label.text);
        }
    }
}

}  // namespace Quorvalette
