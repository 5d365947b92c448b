/*
 * Starts the application and a bare keyboard window in turn, 15 times each, and divides the median
 * times to the first frame. Each launch is a separate process, whose log on standard error is read
 * until it reports a rendered frame.
 */
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>

#include "Figure.hpp"

namespace Quorvalette::Benchmarks {
namespace {

constexpr int kRounds = 15;

// Qt's own log tells when the first frame is done, so both programs run as they are.
double MillisecondsToFirstFrame(const QString& name, const QStringList& arguments) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QUICK_BACKEND", "software");
    environment.insert("QT_LOGGING_RULES", "qt.scenegraph.time.renderloop=true");
    QProcess process;
    process.setProcessEnvironment(environment);
    // Qt logs to standard error here, and both waitForReadyRead and readAll follow the channel
    // chosen by this call.
    process.setReadChannel(QProcess::StandardError);

    QElapsedTimer time;
    time.start();
    process.start(QCoreApplication::applicationDirPath() + '/' + name, arguments);
    // The log is gathered whole, so the words are found even when two reads split them.
    for (QByteArray log; !log.contains("Frame rendered"); log += process.readAll()) {
        // False means that the program ended, never started or stayed silent for the default 30 s.
        if (!process.waitForReadyRead()) {
            qFatal("%s showed no frame: %s", qPrintable(name), log.constData());
        }
    }
    const double milliseconds = static_cast<double>(time.nsecsElapsed()) / 1e6;
    process.terminate();
    // Waiting for the exit keeps this process from slowing the next launch.
    process.waitForFinished();
    return milliseconds;
}

const Figure kStartUp("start-up", 2, [] {
    const QTemporaryDir folder;
    const QStringList arguments{"--simulate", "--data-dir", folder.filePath("data")};
    std::vector<double> application;
    std::vector<double> baseline;
    // Taking turns spreads a passing load on the machine over both medians.
    for (int round = 0; round < kRounds; ++round) {
        application.push_back(MillisecondsToFirstFrame("quorvalette", arguments));
        baseline.push_back(MillisecondsToFirstFrame("keyboard_window", {}));
    }
    return Median(application) / Median(baseline);
});

}  // namespace
}  // namespace Quorvalette::Benchmarks
