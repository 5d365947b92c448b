/*
 * Runs the program from command line to exit status. Once the options are parsed and the Qt
 * application is built, Run sets up the App and enters the event loop. There Live launches the
 * app, waits until a signal or the closing window wakes it, suspends the app and then ends the
 * loop. Startup failures and unhandled ones are reported on stderr.
 */
#include <QGuiApplication>

#include <cstdio>

#include "app/App.hpp"
#include "app/MainWindow.hpp"
#include "app/TerminationSignals.hpp"

using namespace Quorvalette;

namespace {

// Without a display Qt ends the process from inside QGuiApplication, with talk of plugins.
void ExplainMissingDisplay(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        std::fputs(
            "There is no display to show Quorvalette on. Start it from a desktop, or work it\n"
            "without a screen: echo 'shot screen.png' | build/bin/drive\n",
            stderr);
        // Qt aborts once the handler of a fatal message returns, so the process has to end here.
        // _Exit skips destructors and atexit handlers.
        std::_Exit(EXIT_FAILURE);
    }
}

Task<> Live(App* app, Wakeup end) {
    app->OnLaunched();
    co_await end;
    // The loop must still be running for this to finish, so exit() comes only afterwards.
    co_await app->OnSuspending();
    QCoreApplication::exit(EXIT_SUCCESS);
}

void Complain(const QString& message) {
    std::fprintf(stderr, "Quorvalette cannot go on: %s\n", qPrintable(message));
}

int Run(const Options& options) {
    const TerminationSignals termination;
    App app(options);

    const Wakeup end(app.runtime().dispatcher());
    QObject::connect(&termination, &TerminationSignals::Received, [&] { end.Signal(); });
    QObject::connect(&app.mainWindow(), &MainWindow::closeRequested, [&] { end.Signal(); });
    // Leaves the loop directly, without waking Live, so OnSuspending does not run on this path.
    QObject::connect(&app.runtime().log(), &FailureLog::Unhandled, [](const QString& message) {
        Complain(message);
        QCoreApplication::exit(EXIT_FAILURE);
    });

    // From inside the event loop, where exit() takes effect.
    app.runtime().dispatcher().Post(Priority::High, [&] { app.runtime().Spawn(Live(&app, end)); });
    try {
        return QGuiApplication::exec();
    } catch (const std::exception& failure) {
        app.runtime().log().UnhandledException(failure);
        return EXIT_FAILURE;
    }
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    MainWindow::PrepareEnvironment();
    qInstallMessageHandler(ExplainMissingDisplay);
    const QGuiApplication application(argc, argv);
    // Null restores Qt's own handler, so that a later fatal message is not mistaken for a missing
    // display.
    qInstallMessageHandler(nullptr);
    try {
        return Run(options);
    } catch (const FolderInUse& refusal) {
        std::fprintf(stderr, "%s\n", refusal.what());
        return FolderLock::kInUseStatus;
    } catch (const std::exception& failure) {
        Complain(failure.what());
        return EXIT_FAILURE;
    }
}
