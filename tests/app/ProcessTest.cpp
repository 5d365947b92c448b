/*
 * Runs programs as child processes and gathers their exit status and output. Run takes one from
 * start to end, while Start and Finish leave room to act in between. They share one environment,
 * to which ShowProgram adds the display of an X server that it starts when none is running.
 */
#include "app/ProcessTest.hpp"

#include <QCoreApplication>

#include "runtime/Failure.hpp"

namespace Quorvalette::Testing {

ProcessTest::ProcessTest() {
    // Without these a child cannot open a window on the desktop from which the tests were started.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        environment_.remove(name);
    }
    environment_.insert("XDG_DATA_HOME", folder.path());
    environment_.insert("XDG_RUNTIME_DIR", folder.path());
}

ProcessTest::~ProcessTest() {
    server_.terminate();
    server_.waitForFinished();
}

QString ProcessTest::Built(const QString& name) {
    return QCoreApplication::applicationDirPath() + '/' + name;
}

void ProcessTest::Start(QProcess& process, const QString& program, const QStringList& arguments) {
    process.setProcessEnvironment(environment_);
    process.start(program, arguments);
}

ProcessTest::Outcome ProcessTest::Finish(QProcess& process) {
    process.waitForFinished(kPatienceMs);
    // A program that crashed, was killed or is still running has no valid exit code, so it counts
    // as -1.
    const bool ended =
        process.state() == QProcess::NotRunning && process.exitStatus() == QProcess::NormalExit;
    return {ended ? process.exitCode() : -1, process.readAllStandardOutput().toStdString(),
            process.readAllStandardError().toStdString()};
}

ProcessTest::Outcome ProcessTest::Run(const QString& program, const QStringList& arguments,
                                      const QByteArray& in) {
    QProcess process;
    Start(process, program, arguments);
    process.write(in);
    // Gives the program the end of its input, without which a reader of standard input would wait
    // on.
    process.closeWriteChannel();
    return Finish(process);
}

QString ProcessTest::ShowProgram(QProcess& program) {
    if (server_.state() == QProcess::NotRunning) {
        Start(server_, "Xvfb",
              {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0", "1280x600x24"});
        if (!server_.waitForReadyRead(kPatienceMs)) {
            throw Failure("The X server did not start.");
        }
        // With -displayfd 1 the server picks a free number and prints it: a line "5" becomes ":5".
        // This must precede the start of the program, which takes its environment then.
        environment_.insert("DISPLAY", ':' + server_.readLine().trimmed());
    }
    Start(program, Built("quorvalette"), {"--simulate", "--board-dir", folder.path()});
    const Outcome shown = Run("xdotool", {"search", "--sync", "--onlyvisible", "--name",
                                          "simulated", "windowfocus", "--sync", "getwindowfocus"});
    if (shown.status != 0) {
        throw Failure("The program shows no window: " + program.readAllStandardError());
    }
    return QString::fromStdString(shown.out).trimmed();
}

}  // namespace Quorvalette::Testing
