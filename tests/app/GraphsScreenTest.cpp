/*
 * Checks the line graph and the bar chart against the pixels painted and the texts of the axes.
 * The Show helpers put made-up measurements and calculations straight into the app's selections
 * and let the window settle, after which a test reads properties or a screenshot. Points are given
 * as shares of the plot, so a label's value can be turned into a place on the screen. Wheel, touch
 * and drag input goes to the window at such points.
 */
#include <QQuickWindow>
#include <QTest>

#include <cmath>

#include "app/Areas.hpp"
#include "app/MainWindow.hpp"
#include "app/ScreenTest.hpp"
#include "drive/Elements.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Testing {
namespace {

// Its hue is 300, which sets the curves and bars of a measurement apart from the cyan that
// ShowCalculation uses.
constexpr QColor kInk(200, 0, 200);

class GraphsScreenTest : public ScreenTest {
protected:
    GraphsScreenTest() { Run("wait 3000"); }

    void Show(MeasurementRecord record) {
        auto measurement = std::make_shared<Measurement>(std::move(record));
        // Whatever colour the record brings is replaced, as IsInked looks for this one.
        measurement->SetColor(kInk);
        app().core().selectedMeasurements.Add(measurement);
        driver().hand().Settle();
    }

    // The two lists may differ in length; the test of senseless numbers depends on that.
    void Show(const Samples& wavelengths, const Samples& percent) {
        Show({.Mode = "Reflectance",
              .ReflectanceData =
                  SpectrometerData{.Wavelengths = wavelengths, .AdjustedValues = percent}});
    }

    // The mask rounds to one decimal, so 0.83 is shown as 0.8.
    void ShowCalculation(const QString& title, const QString& equation) {
        app().core().selectedCalculations.Add(std::make_shared<Calculation>(CalculationRecord{
            .Title = title, .Mask = "0.#", .Equation = equation, .Color = Qt::cyan}));
        driver().hand().Settle();
    }

    QQuickWindow* Window() { return &app().mainWindow().window(); }
    QRectF Area(const QString& name) { return SceneRect(driver().Item(name)); }

    /// A point of the line graph, by its shares of the width and the height.
    QPoint InPlot(double x, double y) {
        // The height counts from the top: on an axis from 0 to 100 % a share of 0.4 is 60 %.
        const QRectF plot = Area("MainScrollViewer");
        return {qFloor(plot.left() + x * plot.width()), qFloor(plot.top() + y * plot.height())};
    }

    bool IsInked(QPoint point) {
        const QColor seen = driver().Screenshot().pixelColor(point);
        // An edge blended half with white keeps the hue but has a green of about 127, so the limit
        // of 30 accepts the full colour and refuses the soft rim. Grey has a hue of -1 and never
        // matches.
        return seen.hue() == kInk.hue() && seen.green() < 30;
    }

    void TurnWheel(QPoint at, int notches) {
        // Qt counts 120 for one notch of a common wheel; negative notches turn it back.
        QWheelEvent event(at, Window()->mapToGlobal(at), {}, {0, 120 * notches}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(Window(), &event);
        driver().hand().Settle();
    }
};

TEST_F(GraphsScreenTest, SaysWhatToDoNextUntilATapBringsACurveAndItsBars) {
    Run(R"(expect NoCurveTextBlock.text Place a sample and tap the measure button.
           expect NoCalculationTextBlock.visible true
           expect NoMeasurementTextBlock.visible false)");
    // The simulator's leaf reflects about 52.8 % at 800 nm and 5.0 % at 680 nm, which gives 47.8 /
    // 57.8 = 0.83, the 0.8 expected below.
    ShowCalculation("NDVI", "(R800 - R680) / (R800 + R680)");
    Run(R"(expect NoCalculationTextBlock.visible false
           expect NoMeasurementTextBlock.visible true
           tap MeasurementButton
           expect NoCurveTextBlock.text Measuring. Hold the sample still.
           wait 15000
           expect LineGraph.curveCount 1
           expect BarGraph.text NDVI 0.8
           expect NoCurveTextBlock.visible false
           expect NoMeasurementTextBlock.visible false
           expect SaturationWindow.visible false)");
}

TEST_F(GraphsScreenTest, CurvesAndMarksStandWhereTheAxesSay) {
    // The third label of each axis, with pixels that are far from evenly spaced.
    Show({380, 390, 400, 525, 535, 536, 537, 1100}, {0, 0, 60, 60, 60, 0, 0, 0});
    EXPECT_EQ(Read("XAxis.text").toString().section(", ", 2, 2), "530nm");
    Run("expect YAxis1.text 100 %, 80 %, 60 %, 40 %, 20 %");
    // The twelve labels share 380 to 1100 nm, 60 nm each, so the middle of the third is 380 + 2.5
    // * 60 = 530 nm. The curve is at 60 % there, two fifths down. Placing the samples by index
    // instead of wavelength would miss this point.
    EXPECT_TRUE(IsInked(InPlot(2.5 / 12, 2.0 / 5)));
    // The fourth label stands at 590 nm, where the curve has long dropped to 0.
    EXPECT_FALSE(IsInked(InPlot(3.5 / 12, 2.0 / 5)));

    // 2000 nm lies beyond the axis, and the three terms leave two marks. None is drawn until the
    // setting is switched on.
    ShowCalculation("Marks", "R590 + t590 + A2000");
    Run("expect LineGraph.markCount 0");
    app().core().graphSettings.SetDisplayCalculationBarsOnGraph(true);
    Run("expect LineGraph.markCount 2");
    // The mark at 590 nm has the calculation's colour and is sought near the top, well away from
    // the curve.
    EXPECT_EQ(driver().Screenshot().pixelColor(InPlot(3.5 / 12, 0.1)), Qt::cyan);
}

// Whatever a live curve's area holds is painted again with each spectrum. Qt's raster engine hands
// a translucent fill of 96 rows or more to several threads, and handing it over costs more than a
// frame's drawing; an opaque fill, or a low one, it does at once.
void ExpectCheapUnder(const QRectF& live, const QQuickItem& item) {
    if (!item.isVisible()) {
        return;
    }
    const QRectF area = SceneRect(item);
    // Just the part inside the live area counts: a tall translucent rectangle passes if 95 of its
    // rows lie there and fails at 96.
    if (item.inherits("QQuickRectangle") && area.intersects(live)) {
        const auto color = item.property("color").value<QColor>();
        constexpr int kRowsFilledAtOnce = 96;
        EXPECT_TRUE(color.alpha() == 255 || area.intersected(live).height() < kRowsFilledAtOnce)
            << color.name(QColor::HexArgb).toStdString() << " at " << area.x() << "," << area.y();
    }
    // Children are visited even when their parent lies outside the live area, since an item may
    // reach beyond its parent.
    for (const QQuickItem* child : item.childItems()) {
        ExpectCheapUnder(live, *child);
    }
}

TEST_F(GraphsScreenTest, WhatALiveCurveCoversIsOpaqueOrLow) {
    app().core().graphSettings.SetDisplayCalculationBarsOnGraph(true);
    ShowCalculation("Marks", "R590 + T700");
    Show({380, 600, 1100}, {10, 40, 50});
    // The measured curve joins the one already shown, hence two curves, and the calculation adds
    // its two marks for the search below to meet.
    Run(R"(tap MeasurementButton
           wait 15000
           expect LineGraph.curveCount 2
           expect LineGraph.markCount 2)");
    ExpectCheapUnder(Area("PeakGrid"), *Window()->contentItem());
}

TEST_F(GraphsScreenTest, TheValueAxisFollowsTheMode) {
    app().core().settings.LivePreview = true;
    // The setting above is written directly, so the list of modes has to be told to read it again.
    app().areas().measuring.modes()->Refresh();
    Run(R"(tap ModeButton
           tap ModeListView Absorbance
           expect YAxis1.text 3 OD, 2.4 OD, 1.8 OD, 1.2 OD, 0.6 OD
           tap ModeButton
           tap ModeListView 3
           expect YAxis1.text 20000, 16000, 12000, 8000, 4000)");
}

TEST_F(GraphsScreenTest, TheWheelZoomsAndADragPans) {
    Show({380, 700, 1100}, {95, 95, 95});
    // Thirty notches run into the limit of 10. A tenth of the height about 50 % leaves 45 to 55 %,
    // with labels 2 apart from the top. A tenth of the width about 740 nm leaves 704 to 776 nm, 6
    // nm to a label, the first centred on 707 nm.
    TurnWheel(InPlot(0.5, 0.5), 30);
    Run(R"(expect LineGraph.zoomFactor 10
           expect YAxis1.text 55 %, 53 %, 51 %, 49 %, 47 %)");
    EXPECT_TRUE(Read("XAxis.text").toString().startsWith("707nm, 713nm"));

    // From the middle to the corner is 4.5 views, and a stroke covers at most 0.8 of one, so six
    // strokes would do. The other two push against the stop, which must hold at 100 % and 380 nm.
    for (int stroke = 0; stroke < 8; ++stroke) {
        driver().hand().Drag(InPlot(0.1, 0.1), InPlot(0.9, 0.9));
    }
    Run("expect YAxis1.text 100 %, 98 %, 96 %, 94 %, 92 %");
    EXPECT_TRUE(Read("XAxis.text").toString().startsWith("383nm, 389nm"));
    // The view now spans 90 to 100 %, which puts the flat curve of 95 % in its middle.
    EXPECT_TRUE(IsInked(InPlot(0.5, 0.5)));

    TurnWheel(InPlot(0.5, 0.5), -30);
    Run("expect LineGraph.zoomFactor 1");
}

TEST_F(GraphsScreenTest, APinchZoomsAboutTheFingers) {
    const std::unique_ptr<QPointingDevice> screen(QTest::createTouchDevice());
    const auto touch = [&] { return QTest::touchEvent(Window(), screen.get()); };
    // The fingers stand about the third label, at 530 nm. Zooming about them must leave that
    // wavelength in place, so the label reads the same at the end.
    const QPoint centre = InPlot(2.5 / 12, 0.5);
    QPoint spread(20, 0);
    touch().press(0, centre - spread).press(1, centre + spread);
    // The distance between the fingers grows eightfold, from 40 to 320 pixels in steps of 10, with
    // a settled frame after each. The zoom itself is only asked to pass 3.
    while (spread.x() < 160) {
        spread.rx() += 5;
        touch().move(0, centre - spread).move(1, centre + spread);
        driver().hand().Settle();
    }
    touch().release(0, centre - spread).release(1, centre + spread);

    EXPECT_GT(Read("LineGraph.zoomFactor").toDouble(), 3);
    EXPECT_EQ(Read("XAxis.text").toString().section(", ", 2, 2), "530nm");
}

TEST_F(GraphsScreenTest, TheSplitterMovesHeightAndStaysWithinReach) {
    const auto dragSplitter = [&](double dy) {
        const QPointF grip = driver().hand().Reach(driver().Item("GraphSplitter")).toPoint();
        driver().hand().Drag(grip, grip + QPointF(0, dy));
        Run("wait 100");
    };
    // The two views share 575, at first 287.5 each. Moving 150 makes 437.5 and 137.5, and a
    // further 140 is more than the bars have left, so their height stops at 0.
    dragSplitter(150);
    Run(R"(expect SmallView.height 437.5
           expect BarView.height 137.5
           expect YAxis1.count 7)");
    dragSplitter(140);
    Run(R"(expect BarView.height 0
           expect YAxis1.count 9)");
    // 575 - 540 leaves 35, and the next 40 stop at 0. The 5 beyond the stop are not remembered:
    // dragging back by 100 gives 100, not 95.
    dragSplitter(-540);
    dragSplitter(-40);
    Run("expect SmallView.height 0");
    dragSplitter(100);
    Run(R"(expect SmallView.height 100
           tap ResizeButton
           expect SmallView.height 287.5)");
}

TEST_F(GraphsScreenTest, BarsBeyondTheEdgeAreScrolledTo) {
    // Ten bars of zero come before ten high ones, so ink halfway up at the right edge shows that
    // the chart has been scrolled.
    for (int number = 0; number < 20; ++number) {
        ShowCalculation(QString("Index %1").arg(number), number < 10 ? "0" : "R800");
    }
    Show(Simulation::MadeUpMeasurement(0));
    const QRectF view = Area("ScrollViewer");
    // A band out of sight is left out of the scene, which the renderer goes through every frame.
    const auto expectBandsInSceneJustWhereSeen = [&] {
        int seen = 0;
        for (const QQuickItem* band : driver().Item("StackpanelLine").childItems()) {
            if (band->inherits("QQuickRectangle")) {
                const bool inView = SceneRect(*band).intersects(view);
                EXPECT_EQ(band->isVisible(), inView) << SceneRect(*band).x();
                seen += inView ? 1 : 0;
            }
        }
        // Without a band in view the comparisons above could pass on an empty chart.
        EXPECT_GT(seen, 0);
    };
    const QPoint lastBar(qRound(view.right()) - 40, qRound(view.center().y()));
    EXPECT_FALSE(IsInked(lastBar));
    expectBandsInSceneJustWhereSeen();
    for (int stroke = 0; stroke < 4; ++stroke) {
        driver().hand().Drag(lastBar, QPointF(view.left(), lastBar.y()));
    }
    Run("expect ScrollViewer.atXEnd true");
    EXPECT_TRUE(IsInked(lastBar));
    expectBandsInSceneJustWhereSeen();
    const QPoint lastBand(qRound(view.right()) - 18, qRound(Area("StackpanelLine").top()) + 2);
    EXPECT_EQ(driver().Screenshot().pixelColor(lastBand), Qt::cyan);
}

TEST_F(GraphsScreenTest, ATitleKeepsItsColourAndGetsAnEdgeWhereItWouldBeLost) {
    // The title looks like markup and must appear letter by letter. Black on dark magenta would be
    // hard to read, so the text stays black and gets a white edge.
    app().core().selectedCalculations.Add(std::make_shared<Calculation>(CalculationRecord{
        .Title = "<b>", .Equation = "1", .Color = Qt::darkMagenta, .TitleColor = Qt::black}));
    Show(Simulation::MadeUpMeasurement(0));
    Run(R"(expect CalcWords.text <b>
           expect CalcWords.color #000000
           expect CalcWords.styleColor #ffffff)");
}

TEST_F(GraphsScreenTest, TooLongAnIntegrationRaisesTheBanner) {
    // With the automatic choice off, the long integration set here stays in force over the bright
    // white sample.
    app().core().settings.AutoIntegrationToggled = false;
    app().core().settings.IntegrationTime = 500;
    app().core().settings.ScansToAverage = 1;
    Run(R"(place white
           tap MeasurementButton
           wait 15000
           expect SaturationWindow.visible true)");
    EXPECT_THAT(
        Read("SaturationWindow.text").toString().toStdString(),
        testing::MatchesRegex(R"(Spectra Oversaturated at [0-9.]+, [0-9.]+, [0-9.]+\.\.\.)"));
}

TEST_F(GraphsScreenTest, NoAxisLabelIsCutOffWhateverTheScale) {
    // Looks two levels below the grid, at the lines and then their labels, and passes over the
    // blank ones.
    const auto labels = [this] {
        std::vector<QQuickItem*> found;
        for (QQuickItem* line : driver().Item("drawingGrid").childItems()) {
            for (QQuickItem* label : line->childItems()) {
                if (!label->property("text").toString().isEmpty()) {
                    found.push_back(label);
                }
            }
        }
        return found;
    };
    struct Case {
        const char* mode;
        double value;
    };
    // The huge values stretch the scale until its labels grow long, which is when they might not
    // fit.
    for (const auto& [mode, value] : {Case{"Reflectance", 50}, Case{"Reflectance", 3e7},
                                      Case{"Absorbance", 4e6}, Case{"Scope(Reflectance)", 1}}) {
        app().core().settings.Mode = mode;
        // An earlier case's curve would otherwise still have a say in the scale.
        app().core().selectedMeasurements.Clear();
        const Samples& wavelengths = app().core().device.Wavelengths();
        Show(wavelengths, std::vector<double>(wavelengths.size(), value));
        // The mode was written straight into the settings, so the graph has to be told to draw
        // anew.
        app().areas().graphs.measurePage.Updater(GraphUpdate::Redraw);
        driver().hand().Settle();
        const QRectF graph = Area("LineGraph");
        const QRectF plot = Area("MainScrollViewer");
        for (QQuickItem* label : labels()) {
            const QRectF area = SceneRect(*label);
            const QString text = label->property("text").toString();
            EXPECT_TRUE(graph.contains(area)) << mode << " " << text.toStdString();
            // A label that starts above the plot's bottom belongs to the value axis and must end
            // left of the plot; one below it may reach as far as the plot's right edge.
            EXPECT_LE(area.right(), plot.left() + (area.top() < plot.bottom() ? 0 : plot.width()))
                << mode << " " << text.toStdString();
        }
    }
}

TEST_F(GraphsScreenTest, SenselessNumbersArePaintedWithoutHarm) {
    GraphSettings& settings = app().core().graphSettings;
    settings.SetDisplayPeaksOnGraph(true);
    settings.SetDisplayCalculationBarsOnGraph(true);
    settings.SetMinPeakWidth(2);
    ShowCalculation("", "R500 / 0");
    ShowCalculation("Huge", "-1e308");
    // Six wavelengths meet seven values, with infinities and gaps on both sides; the next record
    // has values and no wavelengths at all.
    Show({400, 450, 500, NAN, 600, 1e300}, {-INFINITY, 1e308, 70, 1, NAN, 5, 9});
    Show({}, {0, 99, 0});
    Show({.Mode = "Absorbance"});
    // A reversed range, an empty one, one of a single nanometre, and one whose width does not fit
    // into an int.
    for (const auto& [min, max] :
         {std::pair{900, 500}, {700, 700}, {700, 701}, {INT_MIN, INT_MAX}}) {
        settings.SetMinVisibleWavelength(min);
        settings.SetMaxVisibleWavelength(max);
        // Three measurements are shown, but the last has no spectrum, so two curves remain
        // whatever the range.
        Run("expect LineGraph.curveCount 2");
        EXPECT_FALSE(driver().Screenshot().isNull());
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
