/*
 * Measures the live graph of the simulated application in three ways: the time of a live frame
 * against a bare window drawing the same number of lines, the growth of memory over many spectra,
 * and the longest turn while stored measurements are selected. LiveScreen starts the application
 * and drives it by hand: Await lets it run until a condition holds, and RenderFrame empties the
 * queue and renders at once. In both screens a flag set by the window's afterRendering signal
 * proves that a frame was really made.
 */
#include <QCoreApplication>
#include <QPainter>
#include <QQuickPaintedItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "Figure.hpp"
#include "app/App.hpp"
#include "app/Areas.hpp"
#include "app/MainWindow.hpp"
#include "calculations/CalcUtils.hpp"
#include "controls/Curve.hpp"
#include "controls/LineGraphLayers.hpp"
#include "model/Modes.hpp"
#include "runtime/VirtualClock.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Benchmarks {
namespace {

/// The simulated application on its measure page, with live preview and, unless told otherwise,
/// every built-in index.
class LiveScreen {
public:
    explicit LiveScreen(const std::optional<VirtualTime>& time = std::nullopt, bool indices = true)
        : app_({.simulate = true, .dataDir = folder_.filePath("data"), .boardDir = folder_.path()},
               time) {
        // Qt Quick reads this when it first sets up its rendering, so it must come before the
        // launch. It holds for the whole process, and so for the window of BareLiveScreen too.
        qputenv("QT_QUICK_BACKEND", "software");
        app_.OnLaunched();
        QObject::connect(&app_.mainWindow().window(), &QQuickWindow::afterRendering,
                         [this] { rendered_ = true; });
        Core& core = app_.core();
        // Mode and wavelengths are filled in only as the application runs on after its launch, and
        // what follows needs both.
        Await([&] {
            return !core.settings.Mode.isEmpty() && core.device.Wavelengths() != Samples::Zeros();
        });
        core.settings.LivePreview = true;
        if (!indices) {
            return;
        }
        const CalcUtils catalogue(true);
        for (const CalculationRecord& record : catalogue.getSystemCalculations()) {
            if (!record.Equation.isEmpty()) {
                core.selectedCalculations.Add(std::make_shared<Calculation>(record));
            }
        }
    }

    [[nodiscard]] App& app() { return app_; }

    void ShowCurves(int count) {
        for (int number = 0; number < count; ++number) {
            auto stored = std::make_shared<Measurement>(Simulation::MadeUpMeasurement(number));
            stored->Mode = Modes::Reflectance;
            app_.core().selectedMeasurements.Add(stored);
        }
        // Waits for exactly `count` bar colours, so nothing may be selected beforehand.
        Await([&] {
            return app_.areas().graphs.measurePage.BarGraph()->BarColors().size() == count;
        });
    }

    void Await(const std::function<bool()>& done) {
        VirtualClock* clock = app_.runtime().virtualClock();
        // With a virtual clock, up to a minute of its time is played through; otherwise the real
        // event loop runs for up to 60,000 ms. Either way, running out of time throws.
        if (clock != nullptr ? !clock->AdvanceUntil(done, 1min) : !QTest::qWaitFor(done, 60'000)) {
            throw Failure("The application did not get on.");
        }
    }

    /// Does what is queued and renders at once: the wait for the display is no work of ours.
    void RenderFrame() {
        // Also runs whatever the queued work queues in its turn, and ends only when RunNext finds
        // nothing more.
        while (app_.runtime().dispatcher().RunNext()) {
        }
        rendered_ = false;
        // sendEvent handles the request before it returns, so the flag can be checked straight
        // afterwards.
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&app_.mainWindow().window(), &frame);
        if (!rendered_) {
            throw Failure("No frame was rendered.");
        }
    }

private:
    // The order matters: `app_` is built from the folder's path and its window's signal writes
    // `rendered_`, so both must be there before it and outlast it.
    QTemporaryDir folder_;
    bool rendered_ = false;
    App app_;
};

/// Lines through a spectrum's points, every `step`-th one, as straight from the numbers as can be.
class BareCurves : public QQuickPaintedItem {
public:
    BareCurves(QQuickItem* parent, const QRectF& area) : QQuickPaintedItem(parent) {
        setPosition(area.topLeft());
        setSize(area.size());
    }

    // Adds to the lines already held, so that many stored curves can share one item. `step` must
    // be positive, or the loop would not end. With 10 points and step 4 it joins 0 to 4 and 4 to
    // 8, and leaves out the rest.
    void Show(const SpectrometerData& spectrum, int step) {
        constexpr double kFirstNm = 350;
        constexpr double kLastNm = 1130;
        constexpr double kHighest = 100;
        const double across = width() / (kLastNm - kFirstNm);
        const double up = height() / kHighest;
        const std::size_t count = spectrum.Wavelengths.size();
        for (std::size_t i = 0; i + step < count; i += step) {
            // 740 nm lies halfway across, as (740 - 350) / 780 = 0.5. Since y grows downwards, the
            // value 100 is at the top edge and 0 at the bottom.
            lines_.emplace_back((spectrum.Wavelengths[i] - kFirstNm) * across,
                                height() - spectrum.AdjustedValues[i] * up,
                                (spectrum.Wavelengths[i + step] - kFirstNm) * across,
                                height() - spectrum.AdjustedValues[i + step] * up);
        }
        // Only an item marked like this is painted again. The stored curves are not marked after
        // the constructor, so later frames reuse their picture.
        update();
    }

    void Clear() { lines_.clear(); }

    void paint(QPainter* painter) override {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(Qt::black, kCurveThickness));
        painter->drawLines(lines_.data(), static_cast<int>(lines_.size()));
    }

private:
    std::vector<QLineF> lines_;
};

// Searches depth first, beginning with the item itself, and returns the first match or null. The
// layer still belongs to its window.
const LiveCurveLayer* FindLiveLayer(const QQuickItem* item) {
    if (const auto* layer = qobject_cast<const LiveCurveLayer*>(item)) {
        return layer;
    }
    for (const QQuickItem* child : item->childItems()) {
        if (const LiveCurveLayer* layer = FindLiveLayer(child)) {
            return layer;
        }
    }
    return nullptr;
}

/// The least that a live frame takes: a window of the program's size that holds the stored curves,
/// painted once, under one layer in the place of the program's live curve, which is painted anew
/// from each spectrum with as many lines as the program draws, and rendered at once.
class BareLiveScreen {
public:
    BareLiveScreen(QQuickWindow& program, const std::vector<MeasurementPtr>& stored, int step)
        : step_(step) {
        const LiveCurveLayer* live = FindLiveLayer(program.contentItem());
        if (live == nullptr) {
            throw Failure("The program shows no live curve.");
        }
        // Scene coordinates can be carried over as they are, because the bare window gets the same
        // size as the program's.
        const QRectF area = live->mapRectToScene(live->boundingRect());
        window_.setColor(program.color());
        window_.resize(program.size());
        // The window's content item owns both items. The live one is added second and so lies on
        // top.
        stored_ = new BareCurves(window_.contentItem(), area);
        live_ = new BareCurves(window_.contentItem(), area);
        for (const MeasurementPtr& measurement : stored) {
            stored_->Show(*measurement->ReflectanceData, StoredCurveStep(stored.size()));
        }
        QObject::connect(&window_, &QQuickWindow::afterRendering, [this] { rendered_ = true; });
        window_.show();
        if (!QTest::qWaitForWindowExposed(&window_)) {
            throw Failure("The bare window was not shown.");
        }
    }

    void RenderFrame(const Measurement& spectrum) {
        // Show only appends, so without this the earlier spectra would be drawn again with each
        // frame.
        live_->Clear();
        live_->Show(*spectrum.MainSpectrum(), step_);
        rendered_ = false;
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&window_, &frame);
        if (!rendered_) {
            throw Failure("No bare frame was rendered.");
        }
    }

private:
    int step_;
    QQuickWindow window_;
    BareCurves* stored_ = nullptr;
    BareCurves* live_ = nullptr;
    bool rendered_ = false;
};

double LiveFrame() {
    constexpr int kRounds = 101;
    constexpr int kStored = 100;
    std::vector<MeasurementPtr> spectra;
    // TimeRatio calls each side 102 times, once untimed and 101 times timed, and each call takes
    // one spectrum: 204 in all. More calls there would run `next` past the end.
    for (int number = 0; number < 2 * (kRounds + 1); ++number) {
        spectra.push_back(std::make_shared<Measurement>(Simulation::MadeUpMeasurement(number)));
    }
    auto next = spectra.begin();
    LiveScreen crowded;
    crowded.ShowCurves(kStored);
    MyGraph& graph = *crowded.app().areas().graphs.measurePage.LineGraph();
    std::vector<MeasurementPtr> stored;
    for (int number = 0; number < kStored; ++number) {
        stored.push_back(std::make_shared<Measurement>(Simulation::MadeUpMeasurement(number)));
    }
    // Built after ShowCurves, so that the step follows from the number of curves that the program
    // now draws.
    BareLiveScreen bare(crowded.app().mainWindow().window(), stored,
                        LiveCurveStep(graph.CurveCount()));
    return TimeRatio(
        [&] {
            // The two sides take turns at the one iterator: the program gets spectra 0, 2, 4 and
            // the bare window 1, 3, 5.
            crowded.app().areas().graphs.measurePage.DataArrived(*next++);
            crowded.RenderFrame();
        },
        [&] { bare.RenderFrame(**next++); }, kRounds);
}

// The whole road from the simulated detector to the frame, on the virtual clock.
double LiveMemory() {
    LiveScreen screen(VirtualTime{});
    Core& core = screen.app().core();
    core.settings.ScansToAverage = 1;
    core.graphSettings.SetDisplayPeaksOnGraph(true);
    core.graphSettings.SetMinPeakHeight(0);
    int arrived = 0;
    // Declared after `arrived`, so it is destroyed first and ends the connection before the count
    // is gone.
    const QObject counter;
    QObject::connect(&core.instrument.spectrometer(), &Spectrometer::DataArrived, &counter,
                     [&] { ++arrived; });
    const auto megabytesAt = [&](int spectrum) {
        // `arrived` runs on between calls, so the second call goes on from the first. More than
        // one spectrum may arrive before a frame.
        while (arrived < spectrum) {
            const int before = arrived;
            screen.Await([&] { return arrived > before; });
            screen.RenderFrame();
            QCoreApplication::processEvents();
        }
        // Makes sure that the memory measured includes the work of finding and labelling peaks.
        if (screen.app().areas().graphs.measurePage.LineGraph()->PeakLabels().empty()) {
            throw Failure("No peak is shown.");
        }
        return ResidentMegabytes();
    };
    screen.app().areas().measuring.workflow()->ToggleReading();
    // What the first 1,000 spectra set up is left out. Over the next 19,000, a steady growth of
    // some 263 bytes a spectrum would reach 5 megabytes.
    const double early = megabytesAt(1'000);
    return megabytesAt(20'000) - early;
}

/// Selects the measurements one after another, letting the queue run between two, as the list
/// selects all of its rows.
Task<> SelectEach(Dispatcher& dispatcher, SelectedMeasurements& selected,
                  std::vector<MeasurementPtr> stored) {
    for (const MeasurementPtr& measurement : stored) {
        selected.Add(measurement);
        // Ends the turn after each selection, so that LongestTurn sees them one by one and not as
        // a single long turn.
        co_await dispatcher.Yield();
    }
}

/// The longest turn of the screen's thread from the selection of these measurements until a frame
/// shows them all.
double LongestTurnOfASelection(LiveScreen& screen, const std::vector<MeasurementPtr>& stored) {
    SelectedMeasurements& selected = screen.app().core().selectedMeasurements;
    const MyGraph& graph = *screen.app().areas().graphs.measurePage.LineGraph();
    selected.Clear();
    // The graph must be empty first, or the curves of the round before could pass for the new
    // ones.
    screen.Await([&] { return graph.IsStoredPictureCurrent() && graph.Stored().empty(); });
    bool shown = false;
    // Ends the connection on return, since the lambda refers to locals of this function.
    const QObject watcher;
    QObject::connect(
        &screen.app().mainWindow().window(), &QQuickWindow::afterRendering, &watcher,
        [&] { shown = graph.IsStoredPictureCurrent() && graph.Stored().size() == stored.size(); });
    // Holds the task beyond the first turn, until `done` has seen it ready.
    std::optional<Task<>> selecting;
    return LongestTurn(
        [&] {
            selecting.emplace(SelectEach(screen.app().runtime().dispatcher(), selected, stored));
        },
        [&] { return shown && selecting->isReady(); });
}

// The measurements are new to the graph in the first round only, where their curves are made.
double SelectBlock() {
    constexpr int kRounds = 5;
    constexpr int kMany = 1000;
    constexpr int kFew = 100;
    std::vector<MeasurementPtr> stored;
    for (int number = 0; number < kMany; ++number) {
        stored.push_back(std::make_shared<Measurement>(Simulation::MadeUpMeasurement(number)));
        stored.back()->Mode = Modes::Reflectance;
    }
    // These are the same objects as the first 100 of `stored`, and the many go first, so the few
    // are never new to the graph.
    const std::vector<MeasurementPtr> few(stored.begin(), stored.begin() + kFew);
    // Runs on the real clock and without the indices, so that no built-in formulas are added to
    // the cost of selecting.
    LiveScreen screen(std::nullopt, false);
    std::vector<double> manyTurns;
    std::vector<double> fewTurns;
    for (int round = 0; round < kRounds; ++round) {
        manyTurns.push_back(LongestTurnOfASelection(screen, stored));
        fewTurns.push_back(LongestTurnOfASelection(screen, few));
    }
    return Median(manyTurns) / Median(fewTurns);
}

// Only the functions are stored here; no application starts until `measure` is called.
const Figure liveFrame("live-frame", 2, LiveFrame);
const Figure liveMemory("live-memory", 5, LiveMemory);
const Figure selectBlock("select-block", 2, SelectBlock);

}  // namespace
}  // namespace Quorvalette::Benchmarks
