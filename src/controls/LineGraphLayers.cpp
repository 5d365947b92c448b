/*
 * Paints the line graph in two layers: the stored curves from a picture kept by MyGraph, and the
 * live curve with marks and labels afresh at each paint. The graph's signals ask the layers to
 * repaint, and the layers hand the graph the pixel ratio and the label font that it needs.
 * PaintStoredCurves works from a scene of plain values and touches no graph.
 */
#include "controls/LineGraphLayers.hpp"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace Quorvalette {
namespace {

// A peak without a label is still seen by its mark.
constexpr double kMarkRadius = 2.5;

void PlotCurves(QPainter& painter, const std::vector<Curve>& curves, const QColor& color,
                const GraphView& view, double top, int step) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, kCurveThickness));
    for (const Curve& curve : curves) {
        const std::vector<QLineF> lines = CurveLines(curve, view, top, step);
        painter.drawLines(lines.data(), static_cast<int>(lines.size()));
    }
}

}  // namespace

QImage PaintStoredCurves(const StoredScene& scene) {
    const QSizeF pixels = scene.view.size * scene.pixelRatio;
    // Rounded up, so that a fraction of a pixel is not cut off: 904 × 250 at a ratio of 1.25 gives
    // 1130 × 313.
    QImage picture(static_cast<int>(std::ceil(pixels.width())),
                   static_cast<int>(std::ceil(pixels.height())),
                   QImage::Format_ARGB32_Premultiplied);
    // Set before the painter opens, so that it draws in the view's coordinates whatever the ratio.
    picture.setDevicePixelRatio(scene.pixelRatio);
    // A new image holds undefined pixels until it is filled.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    for (const StoredScene::Trace& trace : scene.traces) {
        PlotCurves(painter, trace.curves, trace.color, scene.view, trace.top, trace.step);
    }
    return picture;
}

void StoredCurvesLayer::SetGraph(MyGraph* graph) {
    graph_ = graph;
    if (graph) {
        connect(graph, &MyGraph::storedChanged, this, [this] { update(); });
        // An item already in a window gets no scene change to bring the ratio; otherwise
        // itemChange passes it on later.
        if (window() != nullptr) {
            graph->SetPixelRatio(window()->effectiveDevicePixelRatio());
        }
    }
}

void StoredCurvesLayer::paint(QPainter* painter) {
    painter->drawImage(QPointF(0, 0), graph_->StoredPicture());
}

void StoredCurvesLayer::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickPaintedItem::itemChange(change, value);
    if (graph_ && change == ItemSceneChange && value.window != nullptr) {
        graph_->SetPixelRatio(value.window->effectiveDevicePixelRatio());
    } else if (graph_ && change == ItemDevicePixelRatioHasChanged) {
        graph_->SetPixelRatio(value.realValue);
    }
}

void LiveCurveLayer::SetGraph(MyGraph* graph) {
    graph_ = graph;
    if (graph) {
        connect(graph, &MyGraph::liveChanged, this, [this] { update(); });
        // The font may arrive before the graph or after it, so both setters pass it on.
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
    const MyGraph::Trace& live = graph_->Live();
    if (live.measurement) {
        PlotCurves(*painter, live.curves, live.color, graph_->View(), graph_->TopOf(live),
                   LiveCurveStep(graph_->CurveCount()));
    }

    // The marks are filled without an edge, so the labels below have to set their pen again.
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
