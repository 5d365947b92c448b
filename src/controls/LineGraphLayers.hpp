#pragma once

#include <QFont>
#include <QQuickPaintedItem>

#include "controls/MyGraph.hpp"

// The two pictures of the line graph. The scene keeps each until it is told to paint again, so a
// live spectrum costs the same however many stored curves lie under it. Painting may happen on the
// render thread, while the main thread waits: it only reads.
namespace Quorvalette {

/// What the picture of the stored curves is painted from: plain values, for a worker.
struct StoredScene {
    struct Trace {
        std::vector<Curve> curves;
        QColor color;
        double top = 0;
        int step = 1;
    };

    std::vector<Trace> traces;
    GraphView view;
    double pixelRatio = 1;
};

/// The stored curves as the layer shows them, on a transparent ground.
QImage PaintStoredCurves(const StoredScene& scene);

/// The stored curves, from the picture that the graph keeps of them.
class StoredCurvesLayer : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::MyGraph* graph MEMBER graph_ WRITE SetGraph REQUIRED)

public:
    void SetGraph(MyGraph* graph);
    void paint(QPainter* painter) override;

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    MyGraph* graph_ = nullptr;
};

/// The live trace, the peak marks and the peak labels.
class LiveCurveLayer : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::MyGraph* graph MEMBER graph_ WRITE SetGraph REQUIRED)
    Q_PROPERTY(QFont font MEMBER font_ WRITE SetFont)
    Q_PROPERTY(QString peakLabels READ PeakLabels STORED false)

public:
    void SetGraph(MyGraph* graph);
    void SetFont(const QFont& font);
    [[nodiscard]] QString PeakLabels() const;
    void paint(QPainter* painter) override;

private:
    MyGraph* graph_ = nullptr;
    QFont font_;
};

}  // namespace Quorvalette
