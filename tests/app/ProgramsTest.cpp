#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "runtime/Version.hpp"
#include "support/Paths.hpp"
#include "support/Printers.hpp"

// The two programs as processes of their own.
namespace Quorvalette::Testing {
namespace {

using testing::HasSubstr;

constexpr int kPatienceMs = 120'000;

struct Outcome {
    int status;
    std::string out;
    std::string errors;
};

class ProgramsTest : public testing::Test {
protected:
    ProgramsTest() {
        for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
            environment.remove(name);
        }
        environment.insert("XDG_DATA_HOME", folder.path());
        environment.insert("XDG_RUNTIME_DIR", folder.path());
    }

    static QString Built(const QString& name) {
        return QCoreApplication::applicationDirPath() + '/' + name;
    }

    void Start(QProcess& process, const QString& program, const QStringList& arguments) {
        process.setProcessEnvironment(environment);
        process.start(program, arguments);
    }

    static Outcome Finish(QProcess& process) {
        process.waitForFinished(kPatienceMs);
        const bool ended =
            process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
        return {ended ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
                process.readAllStandardError().toStdString()};
    }

    Outcome Run(const QString& program, const QStringList& arguments, const QByteArray& in = {}) {
        QProcess process;
        Start(process, program, arguments);
        process.write(in);
        process.closeWriteChannel();
        return Finish(process);
    }

    QTemporaryDir folder;
    QString data = folder.filePath("quorvalette-simulated");
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
};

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
    QProcess server;
    Start(server, "Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "1280x600x24"});
    const auto stopServer = qScopeGuard([&] {
        server.terminate();
        server.waitForFinished();
    });
    ASSERT_TRUE(server.waitForReadyRead(kPatienceMs));
    environment.insert("DISPLAY", ':' + server.readLine().trimmed());

    QProcess program;
    Start(program, Built("quorvalette"), {"--simulate", "--board-dir", folder.path()});
    ASSERT_EQ(Run("xdotool", {"search", "--sync", "--onlyvisible", "--name", "simulated",
                              "windowfocus", "--sync"})
                  .status,
              0);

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

}  // namespace
}  // namespace Quorvalette::Testing
