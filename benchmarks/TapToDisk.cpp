#include <QCoreApplication>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>

#include "Figure.hpp"
#include "app/App.hpp"
#include "app/Areas.hpp"
#include "app/MainWindow.hpp"
#include "model/LocalFolder.hpp"
#include "model/Xml.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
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

// What no software can shorten: the lamp's waits and the device's own scans.
Duration Unavoidable(const AppSettings& settings) {
    const Duration scan = kIntegrationTime + Simulation::SimulatedSpectrometer::kReadoutTime;
    return std::chrono::milliseconds(settings.LampOnTime + settings.LampOffTime) +
           settings.ScansToAverage * scan;
}

/// The whole program against the simulated instrument, on the real clock and a real disk, tapped
/// on its measure button.
class Tapping {
public:
    Tapping() : app_(MakeOptions(folder_)) {
        app_.OnLaunched();
        RunUntil(clock(), [&] {
            return core().store.IsLoaded() && core().instrument.spectrometerLink().IsReady() &&
                   core().instrument.board().lamps().Lit();
        });
        core().settings.AutoIntegrationToggled = false;
        core().settings.IntegrationTime = kIntegrationTime.count();
    }

    /// Taps once and waits until the measurement is on the disk, and then until all is idle.
    /// Returns the time from the tap to the disk, and the measurement.
    std::pair<Duration, MeasurementPtr> Tap() {
        const std::size_t saved = core().selectedMeasurements.Items().size();
        const Instant tapped = clock().Now();
        QTest::mouseClick(&app_.mainWindow().window(), Qt::LeftButton, {}, kOnMeasureButton);
        // A measurement is selected only when its file has been synced.
        RunUntil(clock(), [&] { return core().selectedMeasurements.Items().size() > saved; });
        const Duration toDisk = clock().Now() - tapped;
        MeasurementPtr measurement = core().selectedMeasurements.Items().back();
        RunUntil(clock(), [&] { return !app_.areas().measuring.workflow()->StartedReading(); });
        return {toDisk, std::move(measurement)};
    }

    [[nodiscard]] Duration UnavoidableTime() { return Unavoidable(core().settings); }
    [[nodiscard]] Clock& clock() { return core().runtime.clock(); }
    [[nodiscard]] QString Folder() const { return folder_.path(); }

private:
    static Options MakeOptions(const QTemporaryDir& folder) {
        Options options;
        options.simulate = true;
        options.dataDir = folder.filePath("data");
        options.boardDir = folder.path();
        qputenv("QT_QUICK_BACKEND", "software");
        return options;
    }

    Core& core() { return app_.core(); }

    const QTemporaryDir folder_;
    App app_;
};

double TapToDisk() {
    Tapping tapping;
    std::vector<double> ratios;
    while (ratios.size() < kRounds) {
        const Duration toDisk = tapping.Tap().first;
        ratios.push_back(1.0 * toDisk / tapping.UnavoidableTime());
    }
    return Median(ratios);
}

/// What the software adds to a tap, against what the disk alone takes for the same record: the
/// file written aside and synced, renamed, and its folder synced, as a measurement is saved. The
/// two are timed in turns, on the same disk.
double TapSoftware() {
    constexpr int kSoftwareRounds = 9;
    Tapping tapping;
    LinuxFileSystem files;
    const QString aside = tapping.Folder() + "/aside";
    files.CreateFolder(aside);
    std::vector<double> software;
    std::vector<double> bareSaves;
    for (int round = 0; round < kSoftwareRounds; ++round) {
        const auto [toDisk, measurement] = tapping.Tap();
        software.push_back(
            std::chrono::duration<double>(toDisk - tapping.UnavoidableTime()).count());

        const QByteArray content = WriteXml(measurement->Record());
        const QString name = aside + "/" + MeasurementFileName(*measurement);
        const Instant started = tapping.clock().Now();
        files.Write(name + ".tmp", content);
        files.Rename(name + ".tmp", name);
        files.SyncFolder(aside);
        bareSaves.push_back(std::chrono::duration<double>(tapping.clock().Now() - started).count());
    }
    return Median(software) / Median(bareSaves);
}

const Figure tapToDisk("tap-to-disk", 1.05, TapToDisk);
const Figure tapSoftware("tap-software", 4, TapSoftware);

}  // namespace
}  // namespace Quorvalette::Benchmarks
