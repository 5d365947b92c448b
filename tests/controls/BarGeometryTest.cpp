/*
 * Pins the arithmetic of a bar chart with tables of inputs and expected numbers. The scale
 * element, sign mode, bar width and font size are checked as single values. The last test runs
 * whole sets of values through one BarScale per set and compares the resulting places.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "controls/BarGeometry.hpp"

namespace Quorvalette::Testing {
namespace {

using enum SignMode;

// The result has the opposite sign of the value with the greatest finite magnitude: {3, -1} gives
// -3, and {INFINITY, 2} skips the infinity and gives -2.
TEST(BarGeometry, TheScaleIsSymmetricAboutZero) {
    for (const auto& [values, element] : std::vector<std::pair<std::vector<double>, double>>{
             {{3, -1}, -3}, {{2, -2}, 2}, {{-5, -1}, 5}, {{0}, 0}, {{INFINITY, 2}, -2}}) {
        EXPECT_EQ(ScaleElement(values), element);
    }
    EXPECT_EQ(SignModeOf(0, 2), AllPositive);
    EXPECT_EQ(SignModeOf(-2, -1), AllNegative);
    // Zero counts as positive, so a largest value of 0 already makes the set mixed.
    EXPECT_EQ(SignModeOf(-2, 0), Mixed);
}

TEST(BarGeometry, LabelsAreAsLargeAsFitsAndNeverUnreadable) {
    struct Case {
        double titleWidth;
        double labelWidth;
        double barWidth;
        int fontSize;
    };
    for (const Case& c : std::vector<Case>{{100, 3, 100, 24},
                                           {120, 1, 120, 80},
                                           {200, 1, 200, 45},
                                           {200, 5, 200, 34},
                                           {0, 1, 52, 38},
                                           {20, 6, 92, 14}}) {
        EXPECT_EQ(BarWidth(c.titleWidth, c.labelWidth), c.barWidth);
        // Takes the expected width, so a wrong BarWidth does not upset this check as well.
        EXPECT_EQ(FindFontSize(c.labelWidth, c.barWidth), c.fontSize) << c.titleWidth;
    }
}

TEST(BarGeometry, BarsGrowFromTheBandWithTheirLabelsAtTheEnd) {
    struct Case {
        const char* what;
        SignMode mode;
        std::vector<double> values;
        double bandTop;
        std::vector<BarPlace> places;
    };
    // A layer of 250 with labels of 25 leaves 200 for the span from -K to +K.
    for (const Case& c : std::vector<Case>{
             {"upwards", AllPositive, {2, 1}, 225, {{50, 175, 25}, {150, 75, 125}}},
             {"no bar is shorter than nothing",
              AllPositive,
              {0, 2},
              225,
              {{225, 0, 200}, {25, 200, 0}}},
             {"hanging", AllNegative, {-2, -1}, 0, {{25, 175, 200}, {25, 75, 100}}},
             {"both ways", Mixed, {4, -1, 0}, 112, {{12, 100, -13}, {137, 25, 162}, {112, 0, 87}}},
             {"all zero", AllPositive, {0}, 225, {{225, 0, 200}}},
             {"infinite", Mixed, {-INFINITY, 0}, 112, {{137, 100, 237}, {112, 0, 87}}}}) {
        // For {4, -1, 0} K is 4, so 200 / 8 gives 25 a unit: the 4 rises 100 from the band at 112
        // to a top of 12, and its label of 25 starts at -13.
        const BarScale scale(c.values, c.mode, 250, 25);
        std::vector<BarPlace> places;
        for (const double value : c.values) {
            places.push_back(scale.Place(value));
        }
        EXPECT_EQ(BandTop(c.mode, 250), c.bandTop) << c.what;
        EXPECT_EQ(places, c.places) << c.what;
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
