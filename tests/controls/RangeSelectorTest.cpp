/*
 * Checks a selector with two thumbs that choose a range within limits. A range is set either
 * through the setters or by dragging a thumb, and both ways keep the ends inside the limits and
 * apart. The tests read back both the values and the thumb positions in pixels.
 */
#include <gtest/gtest.h>

#include "controls/RangeSelector.hpp"

namespace Quorvalette::Testing {
namespace {

/// 380 to 1100 on a track of 1440 pixels, so two pixels are one unit.
class RangeSelectorTest : public testing::Test {
protected:
    RangeSelectorTest() {
        selector.setHeight(1440);
        selector.SetMaximum(1100);
        selector.SetMinimum(380);
        Select(400, 900);
    }

    void Select(double min, double max) {
        selector.SetRangeMin(min);
        selector.SetRangeMax(max);
    }

    [[nodiscard]] std::pair<double, double> Range() const {
        return {selector.RangeMin(), selector.RangeMax()};
    }

    RangeSelector selector;
};

TEST_F(RangeSelectorTest, AnEndStaysInsideTheLimitsAndPushesTheOtherAhead) {
    struct Case {
        // The setter is part of the row, so one table covers both ends.
        void (RangeSelector::*set)(double);
        double value;
        std::pair<double, double> range;
    };
    // The ends stay at least 130 apart: a lower end of 800 pushes the upper one to 930. At 1000
    // the upper end stops at 1100, which holds the lower one back at 970.
    const Case cases[] = {
        {&RangeSelector::SetRangeMin, 800, {800, 930}},
        {&RangeSelector::SetRangeMin, 1000, {970, 1100}},
        {&RangeSelector::SetRangeMin, 0, {380, 900}},
        {&RangeSelector::SetRangeMax, 2000, {400, 1100}},
        {&RangeSelector::SetRangeMax, 530, {400, 530}},
        {&RangeSelector::SetRangeMax, 520, {390, 520}},
        {&RangeSelector::SetRangeMax, 0, {380, 510}},
    };
    for (const auto& [set, value, range] : cases) {
        Select(400, 900);
        (selector.*set)(value);
        EXPECT_EQ(Range(), range) << value;
    }

    // Limits of 380 to 400 have no room for the distance of 130, so the range becomes the limits
    // themselves.
    selector.SetMaximum(400);
    selector.SetRangeMin(390);
    EXPECT_EQ(Range(), std::pair(380.0, 400.0));
}

TEST_F(RangeSelectorTest, AThumbFollowsThePointerAndSnapsWhenLetGo) {
    // The thumb starts at (400 - 380) * 2 = 40 and moves by 425 to 465. That is 612.5, so the
    // value is 612 while the thumb stays under the pointer; letting go moves it to 464.
    selector.dragThumb(RangeSelector::MinThumb, 425);
    EXPECT_EQ(selector.RangeMin(), 612);
    EXPECT_DOUBLE_EQ(selector.MinThumbTop(), 465);

    selector.completeDrag(RangeSelector::MinThumb);
    EXPECT_DOUBLE_EQ(selector.MinThumbTop(), 464);
    EXPECT_EQ(selector.property("thumbOnTop").toInt(), RangeSelector::MinThumb);

    selector.setHeight(720);
    EXPECT_DOUBLE_EQ(selector.MinThumbTop(), 232);
    EXPECT_DOUBLE_EQ(selector.MaxThumbTop(), 520);
}

TEST_F(RangeSelectorTest, AThumbStopsAtTheOtherThumbAndAtTheEndOfTheTrack) {
    // The lower thumb stops where the upper one stands, at 900, and the distance of 130 then
    // pushes the upper end to 1030.
    selector.dragThumb(RangeSelector::MinThumb, 5000);
    selector.completeDrag(RangeSelector::MinThumb);
    EXPECT_EQ(Range(), std::pair(900.0, 1030.0));

    selector.dragThumb(RangeSelector::MaxThumb, -5000);
    EXPECT_EQ(Range(), std::pair(770.0, 900.0));

    selector.dragThumb(RangeSelector::MaxThumb, 5000);
    EXPECT_DOUBLE_EQ(selector.MaxThumbTop(), 1440);
}

}  // namespace
}  // namespace Quorvalette::Testing
