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
    Q_PROPERTY(QFont titleFont MEMBER titleFont_)
    Q_PROPERTY(QColor labelColor MEMBER labelColor_)
    Q_PROPERTY(QString text READ Text STORED false)

public:
    void SetGraph(MyBarGraph* graph);
    void SetContentX(double x);

    /// The whole graph in words, such as "NDVI 0.83 0.79; WBI 1.03 1.02".
    [[nodiscard]] QString Text() const;

    void paint(QPainter* painter) override;

private:
    void PaintGroup(QPainter& painter, const MyBarGraph::Group& group) const;
    void PaintBand(QPainter& painter, const Calculation& calculation, const QRectF& band) const;

    MyBarGraph* graph_ = nullptr;
    double contentX_ = 0;
    QFont titleFont_;
    QColor labelColor_;
};

}  // namespace Quorvalette
