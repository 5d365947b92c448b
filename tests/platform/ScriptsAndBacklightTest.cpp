/*
 * Runs real shell scripts and writes real backlight files in a temporary folder, while the time
 * limits follow a virtual clock. Because of this the helpers have to turn the event loop until a
 * process has done its work, and a test then moves the clock by hand to reach a deadline. The
 * scripts report back through files beside them, which the tests read.
 */
#include <gmock/gmock.h>

#include <QCoreApplication>
#include <QFile>
#include <QScopeGuard>

#include <csignal>

#include "platform/linux/LinuxFileSystem.hpp"
#include "platform/linux/LinuxSystem.hpp"
#include "runtime/VirtualClock.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// Real processes and files; the deadlines run on the virtual clock.
class ScriptsAndBacklight : public RuntimeTest {
protected:
    // Only the owner may read and run the file.
    void WriteScript(const QString& name, const QByteArray& text) {
        WriteFile(scripts + "/" + name, text);
        QFile::setPermissions(scripts + "/" + name, QFile::ReadOwner | QFile::ExeOwner);
    }

    /// Lets the processes run while virtual time stands still.
    void RunUntil(const std::function<bool()>& done) {
        // A zero limit lets work that is due run without moving the clock, so no deadline can pass
        // while the process is busy. The loop itself has no limit.
        while (!AdvanceUntil(done, 0s)) {
            QCoreApplication::processEvents();
        }
    }

    void Run(BoardScript script) {
        auto task = system.RunScript(script);
        RunUntil([&] { return task.isReady(); });
        // The task is ready by now; awaiting it passes on the failure, if there was one.
        Await(std::move(task));
    }

    /// Starts a script that never ends, and returns its process id.
    int StartEndlessScript() {
        // The exec puts sleep in the place of the shell under the same process id, so the id in
        // the file is that of the long-lived process.
        WriteScript("hibernate", "#!/bin/sh\necho $$ > \"$0.pid\"\nexec sleep 600\n");
        runtime.Spawn("script", system.RunScript(BoardScript::Hibernate));
        // A missing, empty or unfinished number reads as 0, which keeps the wait going.
        const auto pid = [&] { return ReadFile(scripts + "/hibernate.pid").trimmed().toInt(); };
        RunUntil([&] { return pid() != 0; });
        return pid();
    }

    // A shell would make something else of this name.
    const QString scripts = folder.filePath("a b; $(c)");
    const QString backlights = folder.filePath("backlight");
    LinuxFileSystem files;
    LinuxSystem system{runtime, files, QDBusConnection("none"), {scripts, backlights}};
};

TEST_F(ScriptsAndBacklight, AScriptRunsToItsEndWhateverItsStatus) {
    for (const char* name : {"restartusbdevs", "hibernate", "fixdisplay"}) {
        // The script finds its own name and folder from $0 and appends the name and its count of
        // arguments to "ran". The cat ends only when the input does, so a script left with an open
        // input would hang. Status 3 must not count as a failure.
        WriteScript(name, "#!/bin/sh\ncat; echo \"${0##*/} $#\" >> \"${0%/*}/ran\"; exit 3\n");
    }
    Run(BoardScript::FixDisplay);
    Run(BoardScript::RestartUsbDevices);
    Run(BoardScript::Hibernate);
    EXPECT_EQ(ReadFile(scripts + "/ran"), "fixdisplay 0\nrestartusbdevs 0\nhibernate 0\n");
}

TEST_F(ScriptsAndBacklight, AScriptIsGivenOnlyTheSystemsToolsAndALocale) {
    // Set in the test's own environment to show that a script does not inherit it.
    qputenv("CREDENTIALS_DIRECTORY", folder.path().toUtf8());
    const auto unset = qScopeGuard([] { qunsetenv("CREDENTIALS_DIRECTORY"); });
    // /proc/$$/environ holds what the shell was started with, without variables that it sets
    // itself.
    WriteScript("restartusbdevs",
                "#!/bin/sh\ntr '\\0' '\\n' </proc/$$/environ | sort >\"${0%/*}/env\"\n");
    Run(BoardScript::RestartUsbDevices);
    EXPECT_EQ(ReadFile(scripts + "/env"),
              "LANG=C.UTF-8\nPATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin\n");
}

TEST_F(ScriptsAndBacklight, AScriptThatIsMissingOrNeedsAShellFails) {
    // Without a first line that names an interpreter the kernel refuses to run the file; only a
    // shell would run it all the same. The hibernate script is never written, so it is the missing
    // one.
    WriteScript("fixdisplay", "echo no interpreter is named\n");
    for (const BoardScript script : {BoardScript::Hibernate, BoardScript::FixDisplay}) {
        EXPECT_THAT([&] { Run(script); }, ThrowsMessage<Failure>(HasSubstr("Cannot start")));
    }
}

TEST_F(ScriptsAndBacklight, AScriptOutlivesTheSleepItCausesButNotItsDeadline) {
    const int pid = StartEndlessScript();
    // The jump plays the part of the sleep. Its 8 hours must not use up the time limit: the script
    // lives after 30 more seconds and is gone after 60.
    runtime.virtualClock()->Jump(8h);
    Advance(30s);
    // Signal 0 sends nothing and only tells whether the process exists. An ended child still
    // exists until it is waited for, so the later check also shows that it was reaped.
    EXPECT_EQ(kill(pid, 0), 0);

    Advance(30s);
    EXPECT_NE(kill(pid, 0), 0);
    EXPECT_EQ(logged, QStringList{"script"});
}

TEST_F(ScriptsAndBacklight, ShuttingDownEndsARunningScript) {
    const int pid = StartEndlessScript();
    runtime.ShutDown();
    EXPECT_NE(kill(pid, 0), 0);
}

TEST_F(ScriptsAndBacklight, TheBacklightFollowsTheLevelAndNeverGoesDark) {
    // No panel has been written yet, so there is nothing to set.
    EXPECT_THROW(Await(system.SetBrightnessLevel(1)), Failure);

    const struct {
        const char* brightest;
        double level;
        // The lowest value is a twentieth of the brightest, and the level spreads over the rest:
        // 50 + 0.5 * 950 = 525. Levels outside 0 to 1 are clamped, and NaN gives full brightness.
        // For a brightest value of 7 a twentieth is 0.35, yet 1 is written, as 0 would be dark.
        const char* written;
    } cases[] = {{"1000\n", 1, "1000"}, {"1000\n", 0.5, "525"}, {"1000\n", 0, "50"},
                 {"1000\n", -3, "50"},  {"1000\n", 7, "1000"},  {"1000\n", qQNaN(), "1000"},
                 {"7\n", 0, "1"}};
    for (const auto& [brightest, level, written] : cases) {
        WriteFile(backlights + "/panel/max_brightness", brightest);
        Await(system.SetBrightnessLevel(level));
        EXPECT_EQ(ReadFile(backlights + "/panel/brightness"), written) << level;
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
