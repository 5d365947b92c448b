/*
 * Collects drag steps in totalY_ and folds them into the two heights once the rest timer fires,
 * keeping the sum of the heights within 1 of the page height.
 */
#include "shell/GraphSplitter.hpp"

#include <cmath>

namespace Quorvalette {
namespace {

constexpr double kPageHeight = 575;
constexpr double kHighestFinger = -12.5;
constexpr double kLowestFinger = 580;
constexpr auto kRestTime = 100ms;

}  // namespace

GraphHeights MoveGraphAfter(GraphHeights heights, double dy) {
    double small = heights.smallView + dy;
    double bar = heights.barView - dy;
    if (small <= 0) {
        small = 0;
        bar = kPageHeight - dy;
    }
    // From 287.5 each, a dy of 300 gives 587.5 and -12.5, which become 580 and 0; the loop below
    // then takes 580 down to 576.
    if (bar <= 0) {
        small = kLowestFinger;
        bar = 0;
    }
    while (std::abs(small + bar - kPageHeight) > 1) {
        if (small + bar < kPageHeight) {
            ++(small <= bar ? small : bar);
        } else {
            --(small <= bar ? bar : small);
        }
    }
    return {small, bar};
}

void GraphSplitter::drag(double y, double dy) {
    // Past either end only further outward steps are dropped, so the finger can still pull the bar
    // back.
    if ((y > kLowestFinger && dy > 0) || (y < kHighestFinger && dy < 0)) {
        return;
    }
    totalY_ += dy;
    rest_.Start(kRestTime, [this] { SetHeights(MoveGraphAfter(heights_, totalY_)); });
    emit moved();
}

void GraphSplitter::SetHeights(GraphHeights heights) {
    // A pending rest would otherwise add an old drag to the new heights. The total goes back to 0
    // since Position adds it to the height.
    rest_.Stop();
    heights_ = heights;
    totalY_ = 0;
    emit moved();
}

}  // namespace Quorvalette
