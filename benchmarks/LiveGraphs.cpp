#include <QCoreApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QtCore/qtestsupport_core.h>

#include "Figure.hpp"
#include "app/App.hpp"
#include "app/Areas.hpp"
#include "app/MainWindow.hpp"
#include "calculations/CalcUtils.hpp"
#include "model/Modes.hpp"
#include "runtime/VirtualClock.hpp"
#include "simulator/MadeUpMeasurement.hpp"

namespace Quorvalette::Benchmarks {
namespace {

/// The simulated application on its measure page, with live preview and every built-in index.
class LiveScreen {
public:
    explicit LiveScreen(const std::optional<VirtualTime>& time = std::nullopt)
        : app_({.simulate = true, .dataDir = folder_.filePath("data"), .boardDir = folder_.path()},
               time) {
        qputenv("QT_QUICK_BACKEND", "software");
        app_.OnLaunched();
        QObject::connect(&app_.mainWindow().window(), &QQuickWindow::afterRendering,
                         [this] { rendered_ = true; });
        Core& core = app_.core();
        Await([&] {
            return !core.settings.Mode.isEmpty() && core.device.Wavelengths() != Samples::Zeros();
        });
        core.settings.LivePreview = true;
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
        Await([&] {
            return app_.areas().graphs.measurePage.BarGraph()->BarColors().size() == count;
        });
    }

    void Await(const std::function<bool()>& done) {
        VirtualClock* clock = app_.runtime().virtualClock();
        if (clock != nullptr ? !clock->AdvanceUntil(done, 1min) : !QTest::qWaitFor(done, 60'000)) {
            throw Failure("The application did not get on.");
        }
    }

    /// Does what is queued and renders at once: the wait for the display is no work of ours.
    void RenderFrame() {
        while (app_.runtime().dispatcher().RunNext()) {
        }
        rendered_ = false;
        QEvent frame(QEvent::UpdateRequest);
        QCoreApplication::sendEvent(&app_.mainWindow().window(), &frame);
        if (!rendered_) {
            throw Failure("No frame was rendered.");
        }
    }

private:
    QTemporaryDir folder_;
    bool rendered_ = false;
    App app_;
};

double LiveFrame() {
    constexpr int kRounds = 101;
    std::vector<MeasurementPtr> spectra;
    for (int number = 0; number < 2 * (kRounds + 1); ++number) {
        spectra.push_back(std::make_shared<Measurement>(Simulation::MadeUpMeasurement(number)));
    }
    auto next = spectra.begin();
    const auto frameOf = [&](LiveScreen& screen) {
        screen.app().areas().graphs.measurePage.DataArrived(*next++);
        screen.RenderFrame();
    };
    LiveScreen crowded;
    LiveScreen bare;
    crowded.ShowCurves(100);
    bare.ShowCurves(1);
    return TimeRatio([&] { frameOf(crowded); }, [&] { frameOf(bare); }, kRounds);
}

// The whole road from the simulated detector to the frame, on the virtual clock.
double LiveMemory() {
    LiveScreen screen(VirtualTime{});
    Core& core = screen.app().core();
    core.settings.ScansToAverage = 1;
    core.graphSettings.SetDisplayPeaksOnGraph(true);
    core.graphSettings.SetMinPeakHeight(0);
    int arrived = 0;
    const QObject counter;
    QObject::connect(&core.instrument.spectrometer(), &Spectrometer::DataArrived, &counter,
                     [&] { ++arrived; });
    const auto megabytesAt = [&](int spectrum) {
        while (arrived < spectrum) {
            const int before = arrived;
            screen.Await([&] { return arrived > before; });
            screen.RenderFrame();
            QCoreApplication::processEvents();
        }
        if (screen.app().areas().graphs.measurePage.LineGraph()->PeakLabels().empty()) {
            throw Failure("No peak is shown.");
        }
        return ResidentMegabytes();
    };
    screen.app().areas().measuring.workflow()->ToggleReading();
    const double early = megabytesAt(1'000);
    return megabytesAt(20'000) - early;
}

const Figure liveFrame("live-frame", 2, LiveFrame);
const Figure liveMemory("live-memory", 5, LiveMemory);

}  // namespace
}  // namespace Quorvalette::Benchmarks
