#include <QGuiApplication>

#include <cstdio>

#include "app/App.hpp"
#include "app/MainWindow.hpp"
#include "app/TerminationSignals.hpp"

using namespace Quorvalette;

namespace {

bool HasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") ||
           !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

Task<> Live(App* app, Wakeup end) {
    app->OnLaunched();
    co_await end;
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
    QObject::connect(&app.runtime().log(), &FailureLog::Unhandled, [](const QString& message) {
        Complain(message);
        QCoreApplication::exit(EXIT_FAILURE);
    });

    // From inside the event loop, where exit() takes effect.
    app.runtime().dispatcher().Post(Priority::High, [&] { app.runtime().Spawn(Live(&app, end)); });
    return QGuiApplication::exec();
}

}  // namespace

int main(int argc, char** argv) {
    const Options options = ParseOptions(argc, argv);
    if (!HasDisplay()) {
        std::fputs(
            "There is no display to show Quorvalette on. Start it from a desktop session, or work "
            "it\nwithout a screen: echo 'shot screen.png' | build/bin/drive\n",
            stderr);
        return EXIT_FAILURE;
    }

    MainWindow::PrepareEnvironment();
    const QGuiApplication application(argc, argv);
    try {
        return Run(options);
    } catch (const std::exception& failure) {
        Complain(failure.what());
        return EXIT_FAILURE;
    }
}
