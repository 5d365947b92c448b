/*
 * Checks the way from measured values to what a graph draws. A GraphView turns wavelengths and
 * levels into pixels, and the axis labels, formula marks, curve lines and peak labels are all
 * worked out against such a view. Peak labels also need a CurveCover, filled beforehand with the
 * lines of the curves in the same pixels. Most tests start from PlainView, whose round scale lets
 * the expected pixels be worked out by hand.
 */
#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "controls/Curve.hpp"
#include "controls/GraphView.hpp"
#include "controls/Peaks.hpp"
#include "model/DeviceProfile.hpp"
#include "runtime/NumberText.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;

/// One pixel per nanometre and two per per cent.
GraphView PlainView() {
    return {.range = {400, 1000}, .size = {600, 200}};
}

// The default range of 380 to 1100 gives slices of 60 nm, the first centred at 410. Doubled about
// the right edge at x = 904, the view shows 740 to 1100 in slices of 30, so the first centre is
// 755.
TEST(GraphView, LabelsTheCentresOfTwelveSlices) {
    const GraphView whole;
    EXPECT_EQ(WavelengthLabels(whole).join(' '),
              "410nm 470nm 530nm 590nm 650nm 710nm 770nm 830nm 890nm 950nm 1010nm 1070nm");

    const QStringList rightHalf = WavelengthLabels(whole.ZoomedTo(2, {904, 0}));
    EXPECT_EQ(rightHalf.front(), "755nm");
    EXPECT_EQ(rightHalf.back(), "1085nm");

    // The width of this range does not fit an int, so the view has to subtract in floating point.
    // Zero then lies halfway along the default width of 904.
    const GraphView widest{.range = {INT_MIN, INT_MAX}};
    EXPECT_NEAR(widest.XOf(0), 452, 1e-3);
}

TEST(GraphView, ZoomKeepsThePointUnderTheFingersAndPanStopsAtTheEdges) {
    // The factor is absolute, not multiplied onto the one before: going to 2 and then to 5 gives
    // 5. In the plain view the point {100, 150} is 500 nm at a level of 0.25, and both must stay
    // there.
    const GraphView zoomed = PlainView().ZoomedTo(2, {100, 150}).ZoomedTo(5, {100, 150});
    EXPECT_NEAR(zoomed.XOf(500), 100, 1e-9);
    EXPECT_NEAR(zoomed.YOf(0.25), 150, 1e-9);
    EXPECT_NEAR(zoomed.PannedBy({30, -20}).XOf(500), 130, 1e-9);

    // Moving the content far left and up stops when the right end, 1000 nm, reaches x = 600 and
    // level 0 reaches the bottom at y = 200.
    const GraphView cornered = zoomed.PannedBy({-1e6, -1e6});
    EXPECT_NEAR(cornered.WavelengthAt(600), 1000, 1e-9);
    EXPECT_NEAR(cornered.LevelAt(200), 0, 1e-9);
    EXPECT_EQ(cornered.ZoomedTo(1, {10, 10}), PlainView());
}

TEST(GraphView, ValueLabelsFollowTheModeTheScaleAndTheZoom) {
    struct Case {
        QString mode;
        double maxPercent;
        double zoom;
        QString labels;
    };
    for (const Case& c :
         std::vector<Case>{{"Reflectance", 100, 1, "100 %|80 %|60 %|40 %|20 %"},
                           {"Transmittance", 156, 1, "156 %|125 %|94 %|62 %|31 %"},
                           {"Reflectance", 100, 2, "50 %|40 %|30 %|20 %|10 %"},
                           {"Absorbance", 120, 1, "3.6 OD|2.88 OD|2.16 OD|1.44 OD|0.72 OD"},
                           {"Scope(Reflectance)", 156, 1, "20000|16000|12000|8000|4000"}}) {
        // Zooming about the bottom left corner keeps zero at the bottom, so factor 2 shows 0 to 50
        // %. The five labels start at the top value and go down by a fifth of it: 156 gives 124.8,
        // shown as 125. Absorbance turns 120 % into 3.6 OD, while the scope mode ignores the per
        // cent and takes the 20000.
        const GraphView view = PlainView().ZoomedTo(c.zoom, {0, 200});
        EXPECT_EQ(ValueLabels(view, ValueAxisFor(c.mode, c.maxPercent, 20000), 5).join('|'),
                  c.labels);
    }
}

TEST(GraphView, DetailFollowsTheHeightAndTheNumberOfCurves) {
    // The limits belong to the smaller count: a height of 500 still has 7 labels and 501 has 9.
    for (const auto& [height, count] :
         {std::pair{501, 9}, {500, 7}, {400, 5}, {201, 5}, {200, 3}}) {
        EXPECT_EQ(ValueLabelCount(height), count) << height;
    }
    // More curves allow less zoom and take a coarser step: 9 curves go up to factor 10 at step 2,
    // 51 curves up to factor 2 at step 6.
    for (const auto& [curves, zoom, step] :
         {std::tuple{9, 10, 2}, {10, 8, 3}, {20, 6, 3}, {40, 6, 6}, {50, 6, 6}, {51, 2, 6}}) {
        EXPECT_EQ(MaxZoomFactor(curves), zoom) << curves;
        EXPECT_EQ(StoredCurveStep(curves), step) << curves;
    }
}

TEST(GraphView, TheScaleMovesOnlyWhenItMust) {
    // A new maximum is the largest value times 1.2, but at least 100: 130 gives 156, and 60 would
    // give 72 and so becomes 100. With 156 in force, 125 keeps the scale and 100 shrinks it to
    // 120, so small changes do not make the graph jump.
    for (const auto& [before, largest, after] : {std::array{100.0, 90.0, 100.0},
                                                 {100, 130, 156},
                                                 {156, 125, 156},
                                                 {156, 100, 120},
                                                 {120, 60, 100},
                                                 {120, 0, 100}}) {
        EXPECT_DOUBLE_EQ(NextMaxPercent(before, largest), after) << before << " " << largest;
    }
    // Here 1.2 times the largest value is beyond the range of a double, and an infinite scale
    // could not be drawn.
    EXPECT_TRUE(std::isfinite(NextMaxPercent(100, 1.7e308)));
}

TEST(GraphView, AFormulaMarkIsOneNanometreWideAtAnEvenWavelength) {
    // 700 nm lies at x = 300, and a width of one pixel centred there starts at 299.5. The odd 701
    // is taken down to 700 and gives the same mark.
    EXPECT_EQ(CalculationBar(PlainView(), 700), QRectF(299.5, 0, 1, 200));
    EXPECT_EQ(CalculationBar(PlainView(), 701), QRectF(299.5, 0, 1, 200));
    EXPECT_TRUE(CalculationBar(PlainView(), 399).isEmpty());
    // Factor 2 about the top left corner shows 400 to 700 nm, so 702 falls outside and its mark is
    // empty.
    EXPECT_TRUE(CalculationBar(PlainView().ZoomedTo(2, {}), 702).isEmpty());
}

TEST(CurveLines, APointStandsAtItsWavelengthAndOnlyWhatIsInViewIsDrawn) {
    // The lines from 300 to 350 and from 1050 to 1100 lie wholly outside and are dropped. Those
    // that cross an edge keep their outer end, such as x = -50 for 350 nm, so that their slope
    // stays right.
    const Curve curve{{300, 350, 410, 700, 1050, 1100}, {0, 0, 50, 100, 25, 25}};
    EXPECT_THAT(
        CurveLines(curve, PlainView(), 100, 1),
        ElementsAre(QLineF(-50, 200, 10, 100), QLineF(10, 100, 300, 0), QLineF(300, 0, 650, 150)));
}

TEST(CurveLines, ZoomingBringsBackThinnedPoints) {
    const Curve curve{{400, 401, 402, 403, 404}, {90, 90, 90, 90, 90}};
    // Step 2 keeps the points 400, 402 and 404, which makes two lines. At zoom 2 the step shrinks
    // to 1, and all five points give four.
    EXPECT_EQ(CurveLines(curve, PlainView(), 100, 2).size(), 2);
    EXPECT_EQ(CurveLines(curve, PlainView().ZoomedTo(2, {}), 100, 2).size(), 4);
}

TEST(CurveLines, DashesRunOnAcrossPoints) {
    // The first dash runs from 0 past the point at 10 and ends at 22, split into two lines there.
    // If the pattern began anew at the point, that dash would reach 32 instead.
    const Curve curve{{400, 410, 460}, {50, 50, 50}, 12};
    EXPECT_THAT(
        CurveLines(curve, PlainView(), 100, 1),
        ElementsAre(QLineF(0, 100, 10, 100), QLineF(10, 100, 22, 100), QLineF(48, 100, 60, 100)));
}

TEST(CurveLines, BadValuesLeaveGapsOrLeaveTheGraph) {
    const Samples nm{400, 500, 600, 700};
    // The NAN takes away both lines that touch 500 nm, which leaves the one from 600 to 700.
    EXPECT_EQ(CurveLines({nm, {1, NAN, 1, 1}}, PlainView(), 100, 1).size(), 1);
    // Two values for four wavelengths make two points, so nothing is read past the shorter list.
    EXPECT_EQ(CurveLines({nm, {1, 1}}, PlainView(), 100, 1).size(), 1);
    EXPECT_EQ(CurveLines({{}, {1, 1}}, PlainView(), 100, 1).size(), 0);
    // Dashes of 2 along a line to -1e300 would have no practical end, so their number has to be
    // bounded by the graph and not by the length of the line.
    EXPECT_LT(CurveLines({nm, {1, INFINITY, -1e300, 1}, 2}, PlainView(), 100, 1).size(), 2000);
}

TEST(Curves, EachCurveOfAnAbsorbanceComesFromItsOwnSpectrum) {
    // The values 1, 2 and 3 tell which spectrum a curve was taken from. The absorbance itself
    // comes last and undashed, and device type 1 has no reflectance curve.
    const Measurement absorbance({.Mode = "Absorbance",
                                  .AbsorbanceData = SpectrometerData{.AdjustedValues = {1}},
                                  .TransmittanceData = SpectrometerData{.AdjustedValues = {2}},
                                  .ReflectanceData = SpectrometerData{.AdjustedValues = {3}}});
    const auto drawn = [&](int deviceType) {
        std::vector<std::pair<double, int>> valueAndDash;
        for (const Curve& curve : StoredCurves(absorbance, DeviceProfile(deviceType))) {
            valueAndDash.emplace_back(curve.values[0], curve.dash);
        }
        return valueAndDash;
    };
    using testing::Pair;
    EXPECT_THAT(drawn(0), ElementsAre(Pair(3, 12), Pair(2, 2), Pair(1, 0)));
    EXPECT_THAT(drawn(1), ElementsAre(Pair(2, 2), Pair(1, 0)));
    EXPECT_EQ(PointsWork(absorbance, DeviceProfile(0)).values, Samples{1});
}

TEST(Curves, ScopePointsGetTheirExactWavelengthsBack) {
    DeviceProfile device(0);
    device.SetWavelengths({400.2, 400.7});
    Measurement scope({.Mode = "Scope"});
    // The stored wavelengths are whole numbers, so two points share 400. The device has exact ones
    // for the first two points, and the third keeps its own 401.
    scope.SpectraData = {{400, 1}, {400, 2}, {401, 3}};
    EXPECT_EQ(PointsWork(scope, device).wavelengths, (Samples{400.2, 400.7, 401}));
}

TEST(Peaks, AreFoundByTheirWindow) {
    struct Case {
        const char* what;
        std::vector<double> values;
        PeakParameters parameters;
        std::vector<std::size_t> peaks;
    };
    // The first parameter is the lowest value a peak may have, and the third is how far it must
    // rise above its surroundings: 60 over 10 is a rise of 50, which passes at 50 and fails at 51.
    // Both points of a flat top count. INT_MAX as a window must not overflow when it is added to
    // an index.
    for (const Case& c : std::vector<Case>{
             {"just high enough", {0, 10, 60, 10, 0}, {10, 3, 50, 3}, {2}},
             {"too shallow", {0, 10, 60, 10, 0}, {10, 3, 51, 3}, {}},
             {"below the baseline", {0, 10, 60, 10, 0}, {61, 3, 50, 3}, {}},
             {"a flat top", {0, 80, 80, 0}, {0, 3, 0, 1}, {1, 2}},
             {"flat throughout", {5, 5, 5}, {0, 3, 0, 1}, {}},
             {"the window is cut only at the end", {9, 0, 0, 0, 9}, {0, 3, 0, 3}, {0}},
             {"no window", {0, 9, 0}, {0, -3, 0, -3}, {}},
             {"a huge window", {0, 9, 0}, {0, INT_MAX, 0, 1}, {1}},
             {"not finite", {0, INFINITY, 0, NAN, 0}, {0, 3, 0, 1}, {}}}) {
        EXPECT_EQ(FindPeaks(c.values, c.parameters), c.peaks) << c.what;
    }
}

QSizeF EightPixelsALetter(const QString& text) {
    // A fixed size keeps the expected places free of the installed fonts: "550nm" is 40 wide and
    // 16 high.
    return {8.0 * text.size(), 16};
}

TEST(Peaks, LabelsStandAboveTheirPeaksAndGiveWay) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> peaks;       ///< Of the curve with owner 0.
        std::vector<std::pair<std::size_t, double>> lines;  ///< Each curve's owner and height.
        double height;
        QString labels;
    };
    // 550 nm at 50 % is the point 150, 100. Its label is centred, so it starts at 130, and it ends
    // 3 above the point, so its top is 100 - 3 - 16 = 81. A taken place moves it up by its height
    // to 65. At 95 % the point is at y = 10, there is no room above, and the label goes 3 below,
    // to 13.
    for (const Case& c : std::vector<Case>{
             {"alone", {{550, 50}}, {}, 200, "550nm 130,81"},
             {"a neighbour at the same height steps up",
              {{550, 50}, {570, 50}},
              {},
              200,
              "550nm 130,81; 570nm 150,65"},
             {"near the top edge it goes below", {{550, 95}}, {}, 200, "550nm 130,13"},
             {"out of view", {{390, 50}, {1010, 50}}, {}, 200, ""},
             {"the higher peak keeps its label where room is short",
              {{555, 30}, {550, 40}},
              {},
              40,
              "550nm 130,5"},
             {"its own curve is no obstacle", {{550, 50}}, {{0, 85}}, 200, "550nm 130,81"},
             {"another curve is", {{550, 50}}, {{1, 85}}, 200, "550nm 130,65"},
             {"where other curves leave no room, only the mark is left",
              {{550, 50}},
              {{1, 20}, {1, 40}, {1, 60}, {1, 80}, {1, 110}},
              200,
              ""}}) {
        GraphView view = PlainView();
        view.size.setHeight(c.height);
        CurveCover cover(view.size.width());
        for (const auto& [owner, y] : c.lines) {
            const QLineF line(0, y, view.size.width(), y);
            cover.Add(owner, {&line, 1});
        }
        std::vector<Peak> peaks;
        for (const auto& [nm, value] : c.peaks) {
            peaks.push_back({nm, value, Qt::red});
        }
        const PeakLayout layout = PlacePeakLabels(peaks, view, 100, EightPixelsALetter, cover);
        QStringList labels;
        for (const PeakLabel& label : layout.labels) {
            labels.append(
                QString("%1 %2,%3").arg(label.text).arg(label.area.left()).arg(label.area.top()));
        }
        EXPECT_EQ(labels.join("; "), c.labels) << c.what;
        // A peak in view keeps its mark even when its label found no place; both ends of the range
        // count as in view.
        EXPECT_EQ(
            layout.marks.size(),
            std::ranges::count_if(
                c.peaks, [](const auto& peak) { return peak.first >= 400 && peak.first <= 1000; }))
            << c.what;
    }
}

// Many curves with peaks side by side, as a day's leaves give them.
TEST(Peaks, NoTwoLabelsOverlapAndNoneStandsOnAnotherCurve) {
    const GraphView view = PlainView();
    std::vector<Peak> peaks;
    CurveCover cover(view.size.width());
    std::vector<std::vector<QLineF>> curves;
    for (std::size_t owner = 0; owner < 100; ++owner) {
        const double height = 30 + 0.4 * owner;
        std::vector<QLineF> lines;
        for (double nm = 400; nm < 1000; nm += 5) {
            const auto valueAt = [&](double x) {
                return height + 8 * std::sin(x / 23.0 + 0.1 * owner);
            };
            lines.emplace_back(view.XOf(nm), view.YOf(valueAt(nm) / 100), view.XOf(nm + 5),
                               view.YOf(valueAt(nm + 5) / 100));
            // Being strict on one side only lets two equal neighbours at a top give one peak, not
            // two.
            if (valueAt(nm) > valueAt(nm - 5) && valueAt(nm) >= valueAt(nm + 5)) {
                peaks.push_back({nm, valueAt(nm), Qt::red, owner});
            }
        }
        // Must come before the move below, which gives the lines away.
        cover.Add(owner, lines);
        curves.push_back(std::move(lines));
    }
    const PeakLayout layout = PlacePeakLabels(peaks, view, 100, EightPixelsALetter, cover);
    // An assertion that stops the test, because front() below needs a label and the loops would
    // pass without checking anything if there were none.
    ASSERT_GT(layout.labels.size(), 5);
    EXPECT_EQ(layout.marks.size(), peaks.size());
    // Labels are placed from the highest peak down, so the first one belongs to the largest value.
    const Peak& highest = std::ranges::max(peaks, {}, &Peak::value);
    EXPECT_EQ(layout.labels.front().text, MaskedText(highest.wavelength, "0nm"));

    const auto standsOn = [](const QRectF& area, const std::vector<QLineF>& lines) {
        return std::ranges::any_of(lines, [&](const QLineF& line) {
            // The lines span 5 pixels across, so a hundredth of one is far less than a pixel and
            // no crossing of a label slips between two samples.
            for (double share = 0; share <= 1; share += 0.01) {
                if (area.contains(line.pointAt(share))) {
                    return true;
                }
            }
            return false;
        });
    };
    for (std::size_t i = 0; i < layout.labels.size(); ++i) {
        const PeakLabel& label = layout.labels[i];
        EXPECT_TRUE(QRectF(QPointF(), view.size).contains(label.area));
        for (std::size_t j = i + 1; j < layout.labels.size(); ++j) {
            EXPECT_FALSE(label.area.intersects(layout.labels[j].area)) << i << " " << j;
        }
        const auto owner = std::ranges::find_if(peaks, [&](const Peak& peak) {
            return MaskedText(peak.wavelength, "0nm") == label.text;
        });
        for (std::size_t other = 0; other < curves.size(); ++other) {
            if (owner != peaks.end() && other != owner->owner) {
                EXPECT_FALSE(standsOn(label.area, curves[other])) << label.text.toStdString();
            }
        }
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
