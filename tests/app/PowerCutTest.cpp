// The real program, with its real clock and threads, is killed again and again on one data folder.
// More cuts than the usual few are asked for like this:
//
//     POWER_CUTS=200 build/bin/app_tests --gtest_filter='PowerCut*'

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QFileInfo>
#include <QTest>

#include <csignal>

#include "app/Dice.hpp"
#include "app/Leaf.hpp"
#include "app/Options.hpp"
#include "app/ProcessTest.hpp"
#include "drive/Driver.hpp"
#include "model/LocalFolder.hpp"
#include "model/Records.hpp"
#include "model/Xml.hpp"
#include "simulator/Detector.hpp"
#include "support/Paths.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::IsEmpty;

/// Hears each step of a save in a folder. A save is so short that chance alone would seldom hit it.
class Tripwire {
public:
    explicit Tripwire(const QString& folder) {
        inotify_add_watch(descriptor_, QFile::encodeName(folder),
                          IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM);
    }
    ~Tripwire() { close(descriptor_); }
    Q_DISABLE_COPY_MOVE(Tripwire)

    /// Returns after this many steps, or when no more come.
    void Await(int steps) const {
        pollfd waiting{descriptor_, POLLIN, 0};
        // Room for one event with the longest of the names.
        std::array<char, sizeof(inotify_event) + 48> event{};
        while (steps-- > 0 && poll(&waiting, 1, 5000) > 0 &&
               read(descriptor_, event.data(), event.size()) > 0) {
        }
    }

private:
    int descriptor_ = inotify_init1(IN_CLOEXEC);
};

class PowerCut : public ProcessTest {
protected:
    PowerCut() {
        settings.ScansToAverage = 2;
        settings.Smoothing = 1;
        settings.LampOnTime = settings.LampOffTime = 5;
        settings.AutoSaveHowMany = 1000;
        WriteFile(settingsFile, WriteXml(settings));
        WriteFile(data + '/' + LocalFolder::kCalibrationFile, WriteXml(calibration));
        LearnTheScreen();
    }

    /// Finds out where things are from the same screen, run inside this process.
    void LearnTheScreen() {
        Options options;
        options.simulate = true;
        options.dataDir = options.boardDir = folder.filePath("rehearsal");
        Driver driver(options);
        for (const QString target : {"SettingsPageButton", "SettingsView Spectrometer",
                                     "AutoSaveModeSwitch", "MeasurementButton"}) {
            QQuickItem& item = driver.Item(target.section(' ', 0, 0));
            const QString row = target.section(' ', 1);
            places[target] =
                driver.hand().Reach(row.isEmpty() ? item : driver.hand().FindRow(item, row));
            driver.hand().Tap(places[target]);
        }
    }

    /// The arguments for xdotool.
    [[nodiscard]] QStringList Taps(const QStringList& targets) const {
        QStringList commands;
        for (const QString& target : targets) {
            const QPoint place = places[target].toPoint();
            commands << "sleep" << QString::number(pause.count() / 1000.0) << "mousemove"
                     << "--window" << window << QString::number(place.x())
                     << QString::number(place.y()) << "click"
                     << "1";
        }
        return commands;
    }

    [[nodiscard]] AppSettings StoredSettings() const {
        return ReadXml<AppSettings>(ReadFile(settingsFile));
    }

    [[nodiscard]] QStringList Measurements() const {
        QStringList names = FilesIn(measurements);
        names.removeOne(kAsideFileName);
        return names;
    }

    /// Leaving the settings saves them, which shows whether a busy machine took all the taps.
    bool SwitchSeriesOn() {
        for (pause = 100ms; pause < 10s; pause *= 2) {
            const QDateTime before = QFileInfo(settingsFile).lastModified();
            Run("xdotool", Taps({"SettingsPageButton", "SettingsView Spectrometer",
                                 "AutoSaveModeSwitch", "MeasurementButton"}));
            if (QTest::qWaitFor([&] { return QFileInfo(settingsFile).lastModified() > before; },
                                50 * pause.count()) &&
                StoredSettings().AutoSaveMode) {
                return true;
            }
        }
        return false;
    }

    /// What it measures shows which settings and which calibration the program came up with.
    void StartSeries(QProcess& program) {
        const qsizetype before = Measurements().size();
        window = ShowProgram(program);
        ASSERT_TRUE(SwitchSeriesOn());
        ASSERT_EQ(StoredSettings().AutoSaveHowMany, settings.AutoSaveHowMany);
        Run("xdotool", Taps({"MeasurementButton"}));
        ASSERT_TRUE(QTest::qWaitFor([&] { return Measurements().size() > before; }, kPatienceMs));
    }

    /// In turn at any moment of the series, in the save of a measurement, and in the saves of the
    /// calibration and the settings.
    void Cut(QProcess& program, int cut) {
        QProcess finger;
        if (cut % 3 == 0) {
            QTest::qWait(dice.Below(1500));
        } else if (cut % 3 == 1) {
            Tripwire(measurements).Await(1 + dice.Below(6));
        } else {
            const Tripwire wire(data);
            Start(finger, "xdotool",
                  Taps({"SettingsPageButton", "SettingsView Spectrometer", "MeasurementButton"}));
            wire.Await(1 + dice.Below(9));
        }
        program.kill();
        program.waitForFinished();
        EXPECT_EQ(program.exitCode(), SIGKILL) << program.readAllStandardError().toStdString();
        finger.waitForFinished();
    }

    void CheckMeasurements() {
        const QStringList names = Measurements();
        ASSERT_TRUE(std::ranges::includes(names, checked)) << "A measurement is gone.";
        for (const QString& name : names) {
            if (checked.contains(name)) {
                continue;
            }
            SCOPED_TRACE(name.toStdString());
            const auto record = ReadXml<MeasurementRecord>(ReadFile(measurements + '/' + name));
            EXPECT_EQ(DifferenceFromLeaf(record), "");
            EXPECT_EQ(record.ScansToAverage.toInt(), settings.ScansToAverage);
            EXPECT_EQ(record.Smoothing.toInt(), settings.Smoothing);
            EXPECT_EQ(record.CalibrationData.value().CalibrationID, calibration.CalibrationID);
        }
        checked = names;
        EXPECT_THAT(FilesIn(data + "/Unreadable"), IsEmpty());
    }

    const QString settingsFile = data + '/' + LocalFolder::kSettingsFile;
    const QString measurements = data + "/XmlMeasurements";
    const Calibration calibration = Simulation::FactoryCalibration(0);
    AppSettings settings;
    Dice dice{std::random_device()()};
    QHash<QString, QPointF> places;
    QString window;
    std::chrono::milliseconds pause{};
    QStringList checked;
};

TEST_F(PowerCut, EveryStartHasItsSettingsItsCalibrationAndOnlyWholeMeasurements) {
    const int cuts = qEnvironmentVariable("POWER_CUTS", "3").toInt();
    int inMeasurement = 0;
    int inSettings = 0;
    for (int cut = 0; cut <= cuts && !HasFailure(); ++cut) {
        SCOPED_TRACE(testing::Message() << "after " << cut << " cuts");
        QProcess program;
        ASSERT_NO_FATAL_FAILURE(StartSeries(program));
        if (cut < cuts) {
            Cut(program, cut);
        } else {
            program.terminate();
            const Outcome outcome = Finish(program);
            EXPECT_EQ(outcome.status, 0) << outcome.errors;
        }
        CheckMeasurements();
        inMeasurement += FilesIn(measurements).count(kAsideFileName);
        inSettings += std::min<int>(FilesIn(data).filter("Temp").size(), 1);
    }
    std::printf(
        "%d cuts: %d while a measurement was written, %d while settings or calibration "
        "were; %d measurements\n",
        cuts, inMeasurement, inSettings, static_cast<int>(checked.size()));
}

}  // namespace
}  // namespace Quorvalette::Testing
