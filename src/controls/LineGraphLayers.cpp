#include "controls/LineGraphLayers.hpp"

#include <QPainter>

namespace Quorvalette {
namespace {

// A peak without a label is still seen by its mark.
constexpr double kMarkRadius = 2.5;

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
        graph->SetLabelFont(font_);
    }
}

void LiveCurveLayer::SetFont(const QFont& font) {
    font_ = font;
    if (graph_) {
        graph_->SetLabelFont(font_);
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

    painter->setPen(Qt::NoPen);
    for (const PeakMark& mark : graph_->PeakMarks()) {
        painter->setBrush(mark.color);
        painter->drawEllipse(mark.at, kMarkRadius, kMarkRadius);
    }
    painter->setFont(font_);
    for (const PeakLabel& label : graph_->PeakLabels()) {
        painter->setPen(label.color);
        painter->drawText(label.area, Qt::AlignCenter | Qt::TextDontClip, label.text);
    }
}

}  // namespace Quorvalette
