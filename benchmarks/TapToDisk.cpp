#include <QCoreApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "Figure.hpp"
#include "app/App.hpp"
#include "app/Areas.hpp"
#include "app/MainWindow.hpp"
#include "simulator/SimulatedSpectrometer.hpp"

namespace Quorvalette::Benchmarks {
namespace {

constexpr int kRounds = 5;
constexpr auto kIntegrationTime = 10ms;
constexpr QPoint kOnMeasureButton(37, 60);

void RunUntil(Clock& clock, const std::function<bool()>& done) {
    Timer deadline(clock);
    deadline.Start(30s, [] { qFatal("The measurement did not come."); });
    while (!done()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

// What no software can shorten.
Duration Unavoidable(const AppSettings& settings) {
    const Duration scan = kIntegrationTime + Simulation::SimulatedSpectrometer::kReadoutTime;
    return std::chrono::milliseconds(settings.LampOnTime + settings.LampOffTime) +
           settings.ScansToAverage * scan;
}

double TapToDisk() {
    const QTemporaryDir folder;
    Options options;
    options.simulate = true;
    options.dataDir = folder.filePath("data");
    options.boardDir = folder.path();
    qputenv("QT_QUICK_BACKEND", "software");
    App app(options);
    app.OnLaunched();
    Core& core = app.core();
    Clock& clock = core.runtime.clock();
    RunUntil(clock, [&] {
        return core.store.IsLoaded() && core.instrument.spectrometerLink().IsReady() &&
               core.instrument.board().lamps().Lit();
    });
    core.settings.AutoIntegrationToggled = false;
    core.settings.IntegrationTime = kIntegrationTime.count();

    std::vector<double> ratios;
    while (ratios.size() < kRounds) {
        const Instant tapped = clock.Now();
        QTest::mouseClick(&app.mainWindow().window(), Qt::LeftButton, {}, kOnMeasureButton);
        // A measurement is selected only when its file has been synced.
        RunUntil(clock, [&] { return core.selectedMeasurements.Items().size() > ratios.size(); });
        ratios.push_back(1.0 * (clock.Now() - tapped) / Unavoidable(core.settings));
        RunUntil(clock, [&] { return !app.areas().measuring.workflow()->StartedReading(); });
    }
    return Median(ratios);
}

const Figure tapToDisk("tap-to-disk", 1.05, TapToDisk);

}  // namespace
}  // namespace Quorvalette::Benchmarks
