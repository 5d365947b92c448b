#include <gmock/gmock.h>

#include <climits>
#include <cmath>

#include "controls/Curve.hpp"
#include "controls/GraphView.hpp"
#include "controls/Peaks.hpp"
#include "model/DeviceProfile.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;

/// One pixel per nanometre and two per per cent.
GraphView PlainView() {
    return {.range = {400, 1000}, .size = {600, 200}};
}

TEST(GraphView, LabelsTheCentresOfTwelveSlices) {
    const GraphView whole;
    EXPECT_EQ(WavelengthLabels(whole).join(' '),
              "410nm 470nm 530nm 590nm 650nm 710nm 770nm 830nm 890nm 950nm 1010nm 1070nm");

    const QStringList rightHalf = WavelengthLabels(whole.ZoomedTo(2, {904, 0}));
    EXPECT_EQ(rightHalf.front(), "755nm");
    EXPECT_EQ(rightHalf.back(), "1085nm");

    const GraphView widest{.range = {INT_MIN, INT_MAX}};
    EXPECT_NEAR(widest.XOf(0), 452, 1e-3);
}

TEST(GraphView, ZoomKeepsThePointUnderTheFingersAndPanStopsAtTheEdges) {
    const GraphView zoomed = PlainView().ZoomedTo(2, {100, 150}).ZoomedTo(5, {100, 150});
    EXPECT_NEAR(zoomed.XOf(500), 100, 1e-9);
    EXPECT_NEAR(zoomed.YOf(0.25), 150, 1e-9);
    EXPECT_NEAR(zoomed.PannedBy({30, -20}).XOf(500), 130, 1e-9);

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
        const GraphView view = PlainView().ZoomedTo(c.zoom, {0, 200});
        EXPECT_EQ(ValueLabels(view, ValueAxisFor(c.mode, c.maxPercent, 20000), 5).join('|'),
                  c.labels);
    }
}

TEST(GraphView, DetailFollowsTheHeightAndTheNumberOfCurves) {
    for (const auto& [height, count] :
         {std::pair{501, 9}, {500, 7}, {400, 5}, {201, 5}, {200, 3}}) {
        EXPECT_EQ(ValueLabelCount(height), count) << height;
    }
    for (const auto& [curves, zoom, step] :
         {std::tuple{9, 10, 2}, {10, 8, 3}, {20, 6, 3}, {40, 6, 6}, {50, 6, 6}, {51, 2, 6}}) {
        EXPECT_EQ(MaxZoomFactor(curves), zoom) << curves;
        EXPECT_EQ(StoredCurveStep(curves), step) << curves;
    }
}

TEST(GraphView, TheScaleMovesOnlyWhenItMust) {
    for (const auto& [before, largest, after] : {std::array{100.0, 90.0, 100.0},
                                                 {100, 130, 156},
                                                 {156, 125, 156},
                                                 {156, 100, 120},
                                                 {120, 60, 100},
                                                 {120, 0, 100}}) {
        EXPECT_DOUBLE_EQ(NextMaxPercent(before, largest), after) << before << " " << largest;
    }
    EXPECT_TRUE(std::isfinite(NextMaxPercent(100, 1.7e308)));
}

TEST(GraphView, AFormulaMarkIsOneNanometreWideAtAnEvenWavelength) {
    EXPECT_EQ(CalculationBar(PlainView(), 700), QRectF(299.5, 0, 1, 200));
    EXPECT_EQ(CalculationBar(PlainView(), 701), QRectF(299.5, 0, 1, 200));
    EXPECT_TRUE(CalculationBar(PlainView(), 399).isEmpty());
    EXPECT_TRUE(CalculationBar(PlainView().ZoomedTo(2, {}), 702).isEmpty());
}

TEST(CurveLines, APointStandsAtItsWavelengthAndOnlyWhatIsInViewIsDrawn) {
    const Curve curve{{300, 350, 410, 700, 1050, 1100}, {0, 0, 50, 100, 25, 25}};
    EXPECT_THAT(
        CurveLines(curve, PlainView(), 100, 1),
        ElementsAre(QLineF(-50, 200, 10, 100), QLineF(10, 100, 300, 0), QLineF(300, 0, 650, 150)));
}

TEST(CurveLines, ZoomingBringsBackThinnedPoints) {
    const Curve curve{{400, 401, 402, 403, 404}, {90, 90, 90, 90, 90}};
    EXPECT_EQ(CurveLines(curve, PlainView(), 100, 2).size(), 2);
    EXPECT_EQ(CurveLines(curve, PlainView().ZoomedTo(2, {}), 100, 2).size(), 4);
}

TEST(CurveLines, DashesRunOnAcrossPoints) {
    const Curve curve{{400, 410, 460}, {50, 50, 50}, 12};
    EXPECT_THAT(
        CurveLines(curve, PlainView(), 100, 1),
        ElementsAre(QLineF(0, 100, 10, 100), QLineF(10, 100, 22, 100), QLineF(48, 100, 60, 100)));
}

TEST(CurveLines, BadValuesLeaveGapsOrLeaveTheGraph) {
    const Samples nm{400, 500, 600, 700};
    EXPECT_EQ(CurveLines({nm, {1, NAN, 1, 1}}, PlainView(), 100, 1).size(), 1);
    EXPECT_EQ(CurveLines({nm, {1, 1}}, PlainView(), 100, 1).size(), 1);
    EXPECT_EQ(CurveLines({{}, {1, 1}}, PlainView(), 100, 1).size(), 0);
    EXPECT_LT(CurveLines({nm, {1, INFINITY, -1e300, 1}, 2}, PlainView(), 100, 1).size(), 2000);
}

TEST(Curves, EachCurveOfAnAbsorbanceComesFromItsOwnSpectrum) {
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

TEST(Peaks, LabelsStandAboveTheirPeaksAndGiveWay) {
    struct Case {
        const char* what;
        std::vector<std::pair<double, double>> peaks;
        double top;
        QString labels;
    };
    for (const Case& c : std::vector<Case>{
             {"alone", {{550.6, 50.2}}, 100, "551nm at 150,85"},
             {"on the scale in use", {{550, 100}}, 200, "550nm at 150,85"},
             {"near the top edge", {{550, 90}}, 100, "550nm at 150,35"},
             {"only the first neighbour counts",
              {{550, 50}, {570, 50}, {560, 50}},
              100,
              "550nm at 150,85; 570nm at 170,100; 560nm at 160,100"},
             {"far apart",
              {{550, 50}, {580, 50}, {560, 20}},
              100,
              "550nm at 150,85; 580nm at 180,85; 560nm at 160,145"},
             {"a hidden label still counts", {{390, 50}, {410, 50}}, 100, "410nm at 10,100"}}) {
        std::vector<Peak> peaks;
        for (const auto& [nm, value] : c.peaks) {
            peaks.push_back({nm, value, Qt::red});
        }
        QStringList labels;
        for (const PeakLabel& label : PlacePeakLabels(peaks, PlainView(), c.top)) {
            labels.append(QString("%1 at %2,%3")
                              .arg(label.text)
                              .arg(label.position.x())
                              .arg(label.position.y()));
        }
        EXPECT_EQ(labels.join("; "), c.labels) << c.what;
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
