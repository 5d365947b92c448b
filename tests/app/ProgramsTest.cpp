#include <fcntl.h>
#include <gmock/gmock.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QTest>

#include <algorithm>
#include <vector>

#include "app/ProcessTest.hpp"
#include "runtime/Version.hpp"
#include "support/Paths.hpp"
#include "support/Printers.hpp"

// The two programs as processes of their own.
namespace Quorvalette::Testing {
namespace {

using testing::HasSubstr;

using ProgramsTest = ProcessTest;

TEST_F(ProgramsTest, WithoutADisplayItStillAnswersAndSaysWhatIsWrong) {
    const Outcome version = Run(Built("quorvalette"), {"--simulate", "--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_THAT(version.out, HasSubstr(GetAppVersion().toStdString()));

    const std::pair<QStringList, const char*> mistakes[] = {
        {{"--simulate"}, "There is no display"},
        {{"--simulate", "--variant", "2"}, "0 or 1"},
        {{"--variant", "1"}, "needs --simulate"},
        {{"--simulate", "--nmea", "missing"}, "cannot read"}};
    for (const auto& [arguments, complaint] : mistakes) {
        const Outcome outcome = Run(Built("quorvalette"), arguments);
        EXPECT_EQ(outcome.status, 1);
        EXPECT_THAT(outcome.errors, HasSubstr(complaint));
    }
}

TEST_F(ProgramsTest, DriveStopsAtTheFirstLineThatFails) {
    const Outcome outcome = Run(Built("drive"), {}, R"(print SettingsPageButton.text
                                                       tap ExportButton
                                                       print SettingsPageButton.text)");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "Settings\n");
    EXPECT_THAT(outcome.errors, HasSubstr("ExportButton is hidden"));
}

TEST_F(ProgramsTest, OnARealDisplayAScannedTagBecomesAFileAndSigtermSuspends) {
    QProcess program;
    ShowProgram(program);

    // On a busy machine the keys can come too slowly for a scan, so the scanner tries again.
    const auto saved = [&] { return FilesIn(data + "/XmlMeasurements").filter("Reflectance"); };
    for (int attempt = 0; attempt < 6 && saved().isEmpty(); ++attempt) {
        Run("xdotool", {"key", "--delay", "5", "a", "7", "Return"});
        (void)QTest::qWaitFor([&] { return !saved().isEmpty(); }, kPatienceMs / 6);
    }
    ASSERT_FALSE(saved().isEmpty());
    EXPECT_THAT(ReadFile(data + "/XmlMeasurements/" + saved().first()).toStdString(),
                HasSubstr("A7</Tag>"));

    QFile::remove(data + "/ApplicationSettings.xml");
    program.terminate();
    const Outcome outcome = Finish(program);
    EXPECT_EQ(outcome.status, 0) << outcome.errors;
    EXPECT_TRUE(QFile::exists(data + "/ApplicationSettings.xml"));
}

// Two programs on one folder would save over each other's measurements.
TEST_F(ProgramsTest, ASecondProgramOnTheFolderIsTurnedAwayBeforeItWritesAnything) {
    QProcess program;
    ShowProgram(program);
    const Outcome second = Run(Built("quorvalette"), {"--simulate", "--data-dir", data});
    EXPECT_EQ(second.status, 3);
    EXPECT_THAT(second.errors,
                HasSubstr("already running on the data folder " + data.toStdString()));
    EXPECT_EQ(Run(Built("drive"), {"--data-dir", data}, "wait 10\n").status, 3);

    // Whoever holds the folder, the one turned away leaves it as it was, and speaks the language
    // of its settings.
    const QString other = folder.filePath("other");
    const QByteArray settings = "<AppSettings><Language>es-419</Language></AppSettings>";
    WriteFile(other + "/ApplicationSettings.xml", settings);
    const int held = open(qPrintable(other), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const Outcome spanish = Run(Built("quorvalette"), {"--simulate", "--data-dir", other});
    EXPECT_EQ(spanish.status, 3);
    EXPECT_THAT(spanish.errors, HasSubstr("ya está funcionando con la carpeta de datos"));
    EXPECT_EQ(Run(Built("drive"), {"--data-dir", other}, "wait 10\n").status, 3);
    EXPECT_THAT(QDir(other).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                testing::ElementsAre("ApplicationSettings.xml"));
    EXPECT_EQ(ReadFile(other + "/ApplicationSettings.xml"), settings);
    close(held);

    // The kernel lets go of the lock of a program that was killed.
    program.kill();
    program.waitForFinished();
    const Outcome after = Run(Built("drive"), {"--data-dir", data}, "wait 10\n");
    EXPECT_EQ(after.status, 0) << after.errors;
}

// Two starts at the same instant on a folder that is not there yet: one has it, the other is
// turned away as from any folder in use, and the one calibration is written whole.
TEST_F(ProgramsTest, OfTwoStartsAtOnceOnANewFolderOneIsTurnedAwayAsInUse) {
    for (int round = 0; round < 8; ++round) {
        SCOPED_TRACE(round);
        const QString fresh = folder.filePath(QString("at-once-%1/data").arg(round));
        QProcess starts[2];
        for (QProcess& start : starts) {
            Start(start, Built("drive"), {"--data-dir", fresh});
            start.write("wait 10\n");
        }
        // Each holds on to the folder until the other has ended or is working.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                return std::ranges::any_of(starts, [](const QProcess& start) {
                    return start.state() == QProcess::NotRunning;
                });
            },
            kPatienceMs));
        std::vector<int> statuses;
        for (QProcess& start : starts) {
            start.closeWriteChannel();
            const Outcome outcome = Finish(start);
            statuses.push_back(outcome.status);
            if (outcome.status != 0) {
                EXPECT_THAT(outcome.errors, HasSubstr("already running on the data folder"));
            }
        }
        std::ranges::sort(statuses);
        EXPECT_EQ(statuses, (std::vector{0, 3}));
        EXPECT_THAT(ReadFile(fresh + "/CalibrationSettings.xml").toStdString(),
                    HasSubstr("<CalibrationID>"));
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
