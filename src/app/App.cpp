#include "app/App.hpp"

#include "app/Areas.hpp"
#include "app/MainWindow.hpp"

namespace Quorvalette {

App::App(const Options& options, const std::optional<VirtualTime>& time)
    : runtime_(options.dataDir, time),
      core_(new Core{runtime_}),
      areas_(std::make_unique<Areas>(*core_)),
      mainWindow_(std::make_unique<MainWindow>(core_->strings, core_->controllers)) {
    QObject::connect(&mainWindow_->pages(), &PageEngine::NavigationFailed,
                     [this](const QString& page) {
                         runtime_.log().UnhandledException(Failure("Failed to load Page " + page));
                     });
}

App::~App() {
    runtime_.ShutDown();
}

void App::OnLaunched() {
    mainWindow_->Open();
}

Task<> App::OnSuspending() {
    co_return;
}

}  // namespace Quorvalette
