#pragma once

#include <QQuickPaintedItem>

#include "controls/MyBarGraph.hpp"

namespace Quorvalette {

/// A window on the bar graph that begins at `contentX`. Only the bars in it are painted. Painting
/// may happen on the render thread, while the main thread waits: it only reads.
class BarGraphLayer : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(Quorvalette::MyBarGraph* graph MEMBER graph_ WRITE SetGraph REQUIRED)
    Q_PROPERTY(double contentX MEMBER contentX_ WRITE SetContentX)
    Q_PROPERTY(QRectF band READ Band NOTIFY bandMoved)
    Q_PROPERTY(QColor labelColor MEMBER labelColor_)
    Q_PROPERTY(QString text READ Text STORED false)

public:
    explicit BarGraphLayer(QQuickItem* parent = nullptr);

    void SetGraph(MyBarGraph* graph);
    void SetContentX(double x);

    /// The strip from which the bars grow, which is left free for the zero lines.
    [[nodiscard]] QRectF Band() const;

    /// The whole graph in words, such as "NDVI 0.83 0.79; WBI 1.03 1.02".
    [[nodiscard]] QString Text() const;

    void paint(QPainter* painter) override;

signals:
    void bandMoved();

private:
    void PaintGroup(QPainter& painter, const MyBarGraph::Group& group) const;

    MyBarGraph* graph_ = nullptr;
    double contentX_ = 0;
    QColor labelColor_;
};

}  // namespace Quorvalette
