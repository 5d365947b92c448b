// The real program in a real window under an X server, touched by xdotool as a person would.

#include <gmock/gmock.h>

#include <QStandardPaths>
#include <QTest>

#include "app/Options.hpp"
#include "app/ProcessTest.hpp"
#include "drive/Driver.hpp"
#include "support/Paths.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::IsEmpty;
using testing::SizeIs;

// Long enough for a flyout or the keyboard to be up before the next tap, on a busy machine too.
constexpr double kPauseSeconds = 1;

class FlyoutWindow : public ProcessTest {
protected:
    /// Finds out where things are from the same screen, run inside this process.
    void LearnTheScreen() {
        Options options;
        options.simulate = true;
        options.dataDir = options.boardDir = folder.filePath("rehearsal");
        Driver driver(options);
        const auto learn = [&](const QString& name, bool tap) {
            places[name] = driver.hand().Reach(driver.Item(name));
            if (tap) {
                driver.hand().Tap(places[name]);
            }
        };
        driver.Execute("wait 3000");
        learn("MeasurementButton", true);
        driver.Execute("wait 30000");
        learn("MeasurementPageButton", true);
        for (const QString name : {"DeleteMeasurementButton", "SettingsPageButton"}) {
            learn(name, false);
        }
        learn("FilterButton", true);
        learn("HideKeyboardButton", true);
        driver.Execute("key Escape");
        learn("ExportButton", true);
        learn("ExportNetworkDrive", false);
    }

    void Tap(const QStringList& targets) {
        QStringList commands;
        for (const QString& target : targets) {
            const QPoint place = places.value(target).toPoint();
            commands << "sleep" << QString::number(kPauseSeconds) << "mousemove"
                     << "--window" << window << QString::number(place.x())
                     << QString::number(place.y()) << "click"
                     << "1";
        }
        ASSERT_EQ(Run("xdotool", commands << "sleep" << QString::number(kPauseSeconds)).status, 0);
    }

    [[nodiscard]] QStringList Files(const QString& folderName) const {
        return FilesIn(data + '/' + folderName);
    }

    QHash<QString, QPointF> places;
    QString window;
};

TEST_F(FlyoutWindow, ATapBesideAFlyoutClosesItAndReachesNothingElse) {
    for (const char* program : {"Xvfb", "xdotool"}) {
        if (QStandardPaths::findExecutable(program).isEmpty()) {
            GTEST_SKIP() << program << " is not installed.";
        }
    }
    LearnTheScreen();
    QProcess program;
    window = ShowProgram(program);
    Tap({"MeasurementButton"});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Files("XmlMeasurements").isEmpty(); }, kPatienceMs));

    // Had the flyout stayed open over the settings, the last tap would export.
    Tap({"MeasurementPageButton", "ExportButton", "SettingsPageButton", "ExportNetworkDrive"});
    EXPECT_THAT(Files("ExportedFiles"), IsEmpty());
    Tap({"ExportButton", "ExportNetworkDrive"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !Files("ExportedFiles").isEmpty(); }, kPatienceMs));

    // With one measurement shown, Delete deletes without asking.
    Tap({"FilterButton", "HideKeyboardButton", "DeleteMeasurementButton"});
    EXPECT_THAT(Files("XmlMeasurements"), SizeIs(1));
    Tap({"DeleteMeasurementButton"});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Files("XmlMeasurements").isEmpty(); }, kPatienceMs));

    program.terminate();
    EXPECT_EQ(Finish(program).status, 0);
}

}  // namespace
}  // namespace Quorvalette::Testing
