#pragma once

#include <QObject>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// How the line graph above and the bar graph below share the measure page.
struct GraphHeights {
    double smallView = 287.5;
    double barView = 287.5;

    bool operator==(const GraphHeights&) const = default;
};

/// The heights after the splitter has moved down by `dy`.
GraphHeights MoveGraphAfter(GraphHeights heights, double dy);

/// The bar between the two graphs. It follows the finger at once, and the graphs follow when the
/// finger rests, so that they are not painted again for every step.
class GraphSplitter : public QObject {
    Q_OBJECT
    Q_PROPERTY(double position READ Position NOTIFY moved)
    Q_PROPERTY(double smallViewHeight READ SmallViewHeight NOTIFY moved)
    Q_PROPERTY(double barViewHeight READ BarViewHeight NOTIFY moved)

public:
    explicit GraphSplitter(Clock& clock) : rest_(clock) {}

    [[nodiscard]] double Position() const { return heights_.smallView + totalY_; }
    [[nodiscard]] double SmallViewHeight() const { return heights_.smallView; }
    [[nodiscard]] double BarViewHeight() const { return heights_.barView; }

    /// One step of a drag that has brought the finger to `y` on the page.
    Q_INVOKABLE void drag(double y, double dy);

    void Reset() { SetHeights({}); }

signals:
    void moved();

private:
    void SetHeights(GraphHeights heights);

    Timer rest_;
    GraphHeights heights_;
    double totalY_ = 0;
};

}  // namespace Quorvalette
