/*
 * Feeds made-up spectra to the measuring page and reads back its curves, bars, saturation banner
 * and splitter. Stored measurements and formulas come in through the selections, live spectra
 * through DataArrived. The graphs gather changes and take them up in a later turn, so the helpers
 * Show and Arrive let that turn run before a test looks. Where the amount of painting matters, a
 * paint device that counts takes the place of the screen.
 */
#include <gmock/gmock.h>

#include <QPaintEngine>

#include <cmath>

#include "controls/BarGraphLayer.hpp"
#include "controls/GraphSettings.hpp"
#include "controls/LineGraphLayers.hpp"
#include "model/DeviceProfile.hpp"
#include "shell/MeasurePage.hpp"
#include "simulator/SimulatedFormulaEngine.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

/// Half a nanometre per pixel from 300 nm.
Samples PerPixel(const std::function<double(double nm)>& value) {
    std::vector<double> values;
    for (std::size_t pixel = 0; pixel < kPixelCount; ++pixel) {
        // Pixel 400 is 500 nm and pixel 701 is 650.5 nm. Halves are exact in a double, so the
        // tests may compare wavelengths with ==.
        values.push_back(value(300 + 0.5 * static_cast<double>(pixel)));
    }
    return values;
}

// Fills the adjusted values and leaves the raw ones at their default. The calibration marks the
// spectrum as a corrected one.
MeasurementPtr Reflecting(const std::function<double(double nm)>& percent) {
    return std::make_shared<Measurement>(MeasurementRecord{
        .Mode = "Reflectance",
        .ReflectanceData = SpectrometerData{.Wavelengths = PerPixel(std::identity()),
                                            .AdjustedValues = PerPixel(percent)},
        .CalibrationData = Calibration{}});
}

MeasurementPtr Flat(double percent) {
    return Reflecting([=](double) { return percent; });
}

// One raw value of 20000 among zeros, while the adjusted values stay at 50 percent. The wavelength
// must be that of a pixel, a multiple of 0.5 from 300 on, or no value is raised.
MeasurementPtr SaturatedAt(double saturatedNm) {
    MeasurementPtr measurement = Flat(50);
    measurement->ReflectanceData->Values =
        PerPixel([=](double nm) { return nm == saturatedNm ? 20000 : 0; });
    return measurement;
}

// Zeros without a calibration make the page take the live trace away instead of drawing a flat
// line.
MeasurementPtr ClearedTrace() {
    MeasurementPtr cleared = Flat(0);
    cleared->CalibrationData.reset();
    return cleared;
}

/// Counts the lines and pictures painted on it.
class CountingCanvas final : public QPaintDevice, public QPaintEngine {
public:
    [[nodiscard]] QPaintEngine* paintEngine() const override {
        // The method is const but has to hand out an engine that can be changed. This object is
        // device and engine in one, so it gives itself.
        return const_cast<CountingCanvas*>(this);
    }
    bool begin(QPaintDevice* /*device*/) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& /*state*/) override {}
    [[nodiscard]] Type type() const override { return User; }
    void drawLines(const QLineF* /*lines*/, int count) override { this->lines += count; }
    // A path counts as one line, however many pieces it has.
    void drawPath(const QPainterPath& /*path*/) override { ++this->lines; }
    void drawPixmap(const QRectF& /*area*/, const QPixmap& /*pixmap*/,
                    const QRectF& /*source*/) override {
        ++pictures;
    }
    void drawImage(const QRectF& /*area*/, const QImage& /*image*/, const QRectF& /*source*/,
                   Qt::ImageConversionFlags /*flags*/) override {
        ++pictures;
    }

    int lines = 0;
    int pictures = 0;

protected:
    [[nodiscard]] int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth:
                // With the height below, this is the size that the painting test expects of the
                // stored picture.
                return 904;
            case PdmHeight:
                return 250;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 96;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatioScaled:
                // This ratio is asked for as a fixed-point number, so the plain 1 of the default
                // case would mean a ratio close to zero.
                return static_cast<int>(devicePixelRatioFScale());
            default:
                return 1;
        }
    }
};

class MeasurePageTest : public RuntimeTest {
protected:
    // The mode matches the spectra made above. The page is marked as shown because its bars are
    // not brought up to date under another page.
    MeasurePageTest() {
        settings.Mode = "Reflectance";
        device.SetWavelengths(PerPixel(std::identity()));
        page.SetShown(true);
    }

    // Work put off to a later turn runs although the clock stands still, so timers that are still
    // waiting do not go off.
    void Settle() { Advance(0ms); }

    MeasurementPtr Show(MeasurementPtr measurement) {
        measurements.Add(measurement);
        Settle();
        return measurement;
    }

    CalculationPtr Show(const QString& title, const QString& equation, const QString& mask = {}) {
        auto calculation = std::make_shared<Calculation>(
            CalculationRecord{.Title = title, .Mask = mask, .Equation = equation});
        calculations.Add(calculation);
        Settle();
        return calculation;
    }

    // The way of a fresh spectrum: it replaces the live trace and does not join the selection.
    void Arrive(const MeasurementPtr& measurement) {
        page.DataArrived(measurement);
        Settle();
    }

    // Gives the title and values of each group, such as "First one 3.333; B 3.3", with the bars
    // from left to right.
    QString Bars() {
        BarGraphLayer layer;
        layer.SetGraph(&bars);
        return layer.Text();
    }

    AppSettings settings;
    DeviceProfile device{0};
    GraphSettings graphSettings{runtime.clock(), settings};
    Simulation::SimulatedFormulaEngine formulas;
    FormulaEvaluator evaluator{runtime, formulas};
    SelectedMeasurements measurements;
    SelectedCalculations calculations;
    MeasurePage page{runtime,   settings,     device,      graphSettings,
                     evaluator, measurements, calculations};
    // The graphs belong to the page, so these references have to be declared after it.
    MyGraph& lines = *page.LineGraph();
    MyBarGraph& bars = *page.BarGraph();
};

TEST_F(MeasurePageTest, CurvesFollowTheSelectionAndLeaveTheLiveTraceAlone) {
    const MeasurementPtr first = Show(Flat(10));
    // A copy of a record that is already shown adds no curve, and neither does a Scope record
    // without data.
    Show(std::make_shared<Measurement>(first->Record()));
    Show(std::make_shared<Measurement>(MeasurementRecord{.Mode = "Scope"}));
    EXPECT_EQ(lines.CurveCount(), 1);

    Show(Flat(20));
    Arrive(Flat(30));
    EXPECT_EQ(lines.CurveCount(), 3);

    measurements.Clear();
    Settle();
    EXPECT_EQ(lines.CurveCount(), 1);
    EXPECT_EQ(lines.Live().color, Qt::black);

    Arrive(ClearedTrace());
    EXPECT_EQ(lines.CurveCount(), 0);
}

TEST_F(MeasurePageTest, TheScaleFollowsEachSpectrumAndEachCurve) {
    Arrive(Flat(50));
    Arrive(Flat(130));
    // The top of the scale is the highest visible value and a fifth more: 130 gives 156, 200 gives
    // 240, and 150 gives 180 once the part below 600 nm is out of sight.
    EXPECT_EQ(lines.YAxisLabels().front(), "156 %");

    const MeasurementPtr tall = Show(Reflecting([](double nm) { return nm < 500 ? 200 : 150; }));
    EXPECT_EQ(lines.YAxisLabels().front(), "240 %");

    graphSettings.SetMinVisibleWavelength(600);
    Settle();
    EXPECT_EQ(lines.YAxisLabels().front(), "180 %");

    measurements.Remove(tall);
    // The infinite sample must not set the scale. The top is 100, above the 72 that the 60 alone
    // would ask for.
    Arrive(Reflecting([](double nm) { return nm == 700 ? INFINITY : 60; }));
    EXPECT_EQ(lines.YAxisLabels().front(), "100 %");

    // From 600 nm on the 300 is still in view. Moving the lower end to 800 hides it and leaves
    // 150, so the live curve has to be measured again for the new range.
    Arrive(Reflecting([](double nm) { return nm < 700 ? 300 : 150; }));
    graphSettings.SetMinVisibleWavelength(800);
    Settle();
    EXPECT_EQ(lines.YAxisLabels().front(), "180 %");
}

TEST_F(MeasurePageTest, AStoredAbsorbanceIsDrawnOnAnEmptyGraph) {
    const MeasurementPtr leaf = Flat(10);
    leaf->Mode = "Absorbance";
    // One measurement with three kinds of data makes three curves, although no live trace has set
    // up the graph before.
    leaf->AbsorbanceData = leaf->TransmittanceData = leaf->ReflectanceData;
    Show(leaf);
    EXPECT_EQ(lines.CurveCount(), 3);
}

TEST_F(MeasurePageTest, ALiveSpectrumLeavesTheStoredCurvesUnpaintedAndABurstIsDrawnOnce) {
    Show(Flat(10));
    int storedPaints = 0;
    int livePaints = 0;
    // Connected after Show, so the painting of the stored curve itself is not counted.
    QObject::connect(&lines, &MyGraph::storedChanged, [&] { ++storedPaints; });
    QObject::connect(&lines, &MyGraph::liveChanged, [&] { ++livePaints; });
    // No turn runs between the two spectra, so they end in one repaint that shows the later one,
    // 30.
    page.DataArrived(Flat(20));
    Arrive(Flat(30));
    EXPECT_EQ(storedPaints, 0);
    EXPECT_EQ(livePaints, 1);
    EXPECT_EQ(lines.Live().curves.at(0).values[0], 30);
}

// Many new curves are taken up a few in each turn, and painted on a worker; a frame only shows
// the picture.
TEST_F(MeasurePageTest, ATurnOrAFrameIsTheSameWorkHoweverManyCurvesAreShown) {
    for (int number = 0; number < 300; ++number) {
        measurements.Add(Flat(number % 50 + 1));
    }
    // One turn by hand takes up at most 20 of the 300. Show then adds one more curve and lets the
    // remaining turns run, which makes 301.
    lines.UpdateGraphs();
    EXPECT_LE(lines.Stored().size(), 20U);
    Show(Flat(80));
    EXPECT_EQ(lines.Stored().size(), 301U);
    // The worker has to be done with the picture before the layer is judged by it.
    ASSERT_TRUE(lines.IsStoredPictureCurrent());
    StoredCurvesLayer layer;
    layer.SetGraph(&lines);
    CountingCanvas canvas;
    {
        // The block ends the painter before the counts are read.
        QPainter painter(&canvas);
        layer.paint(&painter);
    }
    EXPECT_EQ(canvas.lines, 0);
    EXPECT_EQ(canvas.pictures, 1);

    const QImage& picture = lines.StoredPicture();
    ASSERT_EQ(picture.size(), QSize(904, 250));
    // Looks at the middle column, 452 of 904, where a pixel with any opacity counts as painted.
    // The level is a share of the curve's scale: a curve runs at 80, and none at 95.
    const auto inked = [&](double level) {
        const int y = static_cast<int>(std::lround(lines.View().YOf(level)));
        return qAlpha(picture.pixel(452, y)) > 0;
    };
    EXPECT_TRUE(inked(80 / lines.TopOf(lines.Stored().back())));
    EXPECT_FALSE(inked(95 / lines.TopOf(lines.Stored().back())));
}

TEST_F(MeasurePageTest, PeaksFollowTheSwitchTheParametersAndTheLiveTrace) {
    const auto peakAt = [](double centre) {
        // A peak 60 high that falls by 10 for each nanometre and reaches zero 6 nm from its
        // centre.
        return Reflecting(
            [=](double nm) { return std::max(0.0, 60 - 10 * std::abs(nm - centre)); });
    };
    const auto labelled = [](const char* text) { return testing::Field(&PeakLabel::text, text); };
    Show(peakAt(550));
    EXPECT_THAT(lines.PeakLabels(), ElementsAre());

    graphSettings.SetDisplayPeaksOnGraph(true);
    Arrive(peakAt(700));
    Arrive(peakAt(800));
    // The label at 700 nm went with the live spectrum it belonged to, while the stored peak at 550
    // nm stays.
    EXPECT_THAT(lines.PeakLabels(), UnorderedElementsAre(labelled("800nm"), labelled("550nm")));

    // One above the height of both peaks, so neither passes.
    graphSettings.SetMinimumThreshold(61);
    Settle();
    EXPECT_THAT(lines.PeakLabels(), ElementsAre());
}

TEST_F(MeasurePageTest, TheLiveBarComesFirstAndThenTheMeasurementChosenLast) {
    const CalculationPtr red = Show("Red", "R700");
    const MeasurementPtr a = Flat(1);
    a->SetColor({10, 20, 30, 196});
    a->Coordinates = "here";
    Show(a);
    Show(Flat(2));
    Arrive(Flat(9));
    // The 2 was chosen after the 1 and stands before it. The live 9 gets no bar while the preview
    // is off.
    EXPECT_EQ(Bars(), "Red 2 1");

    settings.LivePreview = true;
    Arrive(Flat(8));
    EXPECT_EQ(Bars(), "Red 8 2 1");
    // The fourth part of the measurement's color, 196, is dropped, so the bar is opaque.
    EXPECT_EQ(bars.BarColors().back(), QColor(10, 20, 30));
    EXPECT_EQ(red->Values, (Samples{8, 2, 1}));
    // The coordinates run in the order of the values, with empty texts for spectra that have none,
    // so one index fits both lists.
    EXPECT_EQ(red->Coordinates, QStringList({"", "", "here"}));
    EXPECT_EQ(a->CalculationValues.value("Red"), 1);
}

TEST_F(MeasurePageTest, OnlyAWholeCorrectedSpectrumGetsALiveBar) {
    settings.LivePreview = true;
    Show("Red", "R700");
    Show(Flat(1));
    EXPECT_EQ(Bars(), "Red 1");

    const MeasurementPtr scope = std::make_shared<Measurement>(MeasurementRecord{.Mode = "Scope"});
    // Scope data over the full number of pixels, so its length is not what rules it out.
    scope->SpectraData.emplace(kPixelCount, MainChartData{700, 50});
    const MeasurementPtr cutShort = Flat(5);
    // 1000 samples end at 799.5 nm. The 700 nm of the formula are still there, so it is the
    // missing rest that rules this spectrum out.
    cutShort->ReflectanceData->AdjustedValues = std::vector<double>(1000, 5);
    for (const MeasurementPtr& spectrum : {ClearedTrace(), scope, cutShort}) {
        // A proper spectrum comes first, so each of the three has a live bar to take away.
        Arrive(Flat(8));
        Arrive(spectrum);
        EXPECT_EQ(Bars(), "Red 1");
    }
}

TEST_F(MeasurePageTest, GroupsInheritMasksShareTheZeroLineAndFollowTheBarSize) {
    Show(Flat(10));
    Show("First one", "R700 / 3");
    Show("B", "R700 / 3", "0.#");
    EXPECT_EQ(bars.Signs(), SignMode::AllPositive);
    Show("C", "-R700 / 3");
    // The third formula has no mask and takes the "0.#" of the one before it: -3.3 and not -3.333.
    // The first has none to take over and shows 3.333.
    EXPECT_EQ(Bars(), "First one 3.333; B 3.3; C -3.3");
    EXPECT_EQ(bars.Signs(), SignMode::Mixed);

    const double width = bars.Groups()[0].barWidth;
    // The first group is a single bar, so the second begins after the 13 at the edge, one bar
    // width and a gap of 50.
    EXPECT_EQ(bars.Groups()[1].left, 13 + width + 50);
    settings.BarSize = 60;
    page.Updater(GraphUpdate::Redraw);
    Settle();
    EXPECT_NEAR(bars.Groups()[0].barWidth, 2 * width, 8);
}

TEST_F(MeasurePageTest, UnderAnotherPageValuesAreRecordedOnRequestAndBarsCatchUpLater) {
    Show("Red", "R700");
    page.SetShown(false);
    const MeasurementPtr measurement = Show(Flat(4));
    EXPECT_TRUE(measurement->CalculationValues.isEmpty());

    // Fills in the values of the measurement without touching the bars, which stay empty until the
    // page is shown again.
    page.Updater(GraphUpdate::RecalculateOnly);
    Settle();
    EXPECT_EQ(measurement->CalculationValues.value("Red"), 4);
    EXPECT_TRUE(bars.NoMeasurements());

    page.SetShown(true);
    Settle();
    EXPECT_EQ(Bars(), "Red 4");
}

TEST_F(MeasurePageTest, AChangeDuringAnEvaluationEndsInTheNewerBars) {
    Show("Red", "R700");
    measurements.Add(Flat(1));
    // Starts on the 1, and the selection changes before the result is in. Two evaluations are then
    // under way, and the bars of the later one have to remain.
    bars.UpdateGraph();
    measurements.Clear();
    measurements.Add(Flat(2));
    bars.UpdateGraph();
    Settle();
    EXPECT_EQ(Bars(), "Red 2");
}

TEST_F(MeasurePageTest, TheBannerReportsTheMeasurementTakenOrShownLast) {
    Arrive(SaturatedAt(650.5));
    EXPECT_EQ(page.SaturatedWavelengths(), "650.5");

    const MeasurementPtr stored = Show(SaturatedAt(700));
    EXPECT_EQ(page.SaturatedWavelengths(), "700");

    measurements.Remove(stored);
    Settle();
    // With the stored measurement gone, the banner goes back to the live spectrum.
    EXPECT_EQ(page.SaturatedWavelengths(), "650.5");

    // Clearing the trace is not a measurement, so the banner keeps its text until a spectrum
    // without saturation arrives.
    Arrive(ClearedTrace());
    EXPECT_EQ(page.SaturatedWavelengths(), "650.5");

    Arrive(Flat(50));
    EXPECT_EQ(page.SaturatedWavelengths(), "");
}

TEST(SaturationBanner, CutsALongListAfterItsThirdWavelength) {
    EXPECT_EQ(ShortenedWavelengths("650.1, 650.4, 650.7, 651.3"), "650.1, 650.4, 650.7...");
    // Four wavelengths alone do not bring the cut: the second text has four in 18 characters and
    // stays whole, while the one above has 26. The last text has just three, so nothing is left to
    // cut.
    for (const char* whole : {"650.1, 650.4", "650, 651, 652, 653", "1050.1, 1050.4, 1050.7"}) {
        EXPECT_EQ(ShortenedWavelengths(whole), whole);
    }
}

TEST(Splitter, HandsHeightFromOneGraphToTheOther) {
    // The graphs start at 287.5 each, and 50 moves from one to the other. A move past the end
    // gives one graph the whole 576 and the other 0.
    EXPECT_EQ(MoveGraphAfter({}, 50), (GraphHeights{337.5, 237.5}));
    EXPECT_EQ(MoveGraphAfter({337.5, 237.5}, -400), (GraphHeights{0, 576}));
    EXPECT_EQ(MoveGraphAfter({}, 400), (GraphHeights{576, 0}));
    EXPECT_EQ(MoveGraphAfter({576, 0}, -100), (GraphHeights{476, 100}));
}

TEST_F(MeasurePageTest, TheGraphsFollowTheSplitterWhenTheFingerRests) {
    GraphSplitter& splitter = *page.Splitter();
    splitter.drag(300, 20);
    Advance(99ms);
    splitter.drag(330, 30);
    // The steps of 20 and 30 take the handle from 287.5 to 337.5, while the jump of 251 does not
    // move it.
    splitter.drag(581, 251);
    // Each drag starts the wait of 100 ms anew. The handle has moved already, but the graphs keep
    // their height for one more millisecond.
    Advance(99ms);
    EXPECT_EQ(splitter.Position(), 337.5);
    EXPECT_EQ(splitter.SmallViewHeight(), 287.5);
    Advance(1ms);
    EXPECT_EQ(splitter.SmallViewHeight(), 337.5);

    page.GraphViewChange(1);
    EXPECT_EQ(splitter.SmallViewHeight(), 337.5);
    // This view puts the handle back in the middle, while view 1 before it left the height alone.
    page.GraphViewChange(3);
    EXPECT_EQ(splitter.Position(), 287.5);
}

}  // namespace
}  // namespace Quorvalette::Testing
