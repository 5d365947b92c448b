/*
 * Builds the application's objects, starts them, and stops them again in a fixed order. The
 * constructor only builds and connects; OnLaunched starts the set-up and opens the window, while
 * the settings are read in a spawned task that may end later. OnSuspending brings everything to
 * the disk, and the destructor ends the tasks before the objects they use are destroyed.
 */
#include "app/App.hpp"

#include <QQuickWindow>

#include "app/Areas.hpp"
#include "app/FrameHold.hpp"
#include "app/MainWindow.hpp"
#include "app/SettingsCheck.hpp"
#include "app/SimulatorPanel.hpp"

namespace Quorvalette {
namespace {

// Names the set-up both for the spawned settings read and for a failure caught from AddEvents.
constexpr auto kSetUpPlace = "SetupSystem, ReadObject - ReloadData";

}  // namespace

App::App(const Options& options, const std::optional<VirtualTime>& time)
    : lock_(options.dataDir),
      runtime_(options.dataDir, time),
      surroundings_(runtime_, options),
      core_(std::make_unique<Core>(runtime_, surroundings_.platform(), surroundings_.formulas(),
                                   surroundings_.DeviceType(), options.dataDir, options.boardDir,
                                   options.credentialsDir)),
      areas_(std::make_unique<Areas>(*core_)),
      mainWindow_(std::make_unique<MainWindow>(core_->strings, core_->controllers)) {
    // A drive that comes back brings the folder back as another one: the lock moves to it.
    core_->xml.Local().SetLockTaker([this] { return lock_.TakeAgain(); });
    // The panel cannot be built among the initializers: it is declared before core_, yet has to be
    // added to the core's controllers.
    if (simulator() != nullptr) {
        simulatorPanel_ =
            std::make_unique<SimulatorPanel>(*simulator(), options.dataDir + "/SimulatedDrive");
        core_->controllers.Add(*simulatorPanel_);
    }
    QObject::connect(mainWindow_.get(), &MainWindow::touched, &core_->instrument.sounds(),
                     &Sounds::Click);
    QObject::connect(&mainWindow_->pages(), &PageEngine::NavigationFailed,
                     [this](const QString& page) {
                         // The Failure is handed to the log, not thrown, because an exception must
                         // not leave a slot called by Qt.
                         runtime_.log().UnhandledException(Failure("Failed to load Page " + page));
                     });
}

App::~App() {
    runtime_.ShutDown();
    // The lock taker captured this App, so it must not stay behind.
    core_->xml.Local().SetLockTaker({});
    // An unhandled failure ends the program without a suspension.
    core_->instrument.board().SwitchOff();
}

void App::OnLaunched() {
    SetUpSystem();
    mainWindow_->Open();
    mainWindow_->window().installEventFilter(areas_->measuring.keyboard());
    frameHold_ = std::make_unique<FrameHold>(runtime_.clock(), mainWindow_->window());
    MeasurementSaver& saver = areas_->measuring.saver();
    // frameHold_ is destroyed before the saver. As the context object it ends these connections
    // with it, so no late signal reaches a dead object.
    QObject::connect(&saver, &MeasurementSaver::DiskWriteBegun, frameHold_.get(),
                     [this] { frameHold_->Begin(); });
    QObject::connect(&saver, &MeasurementSaver::DiskWriteEnded, frameHold_.get(),
                     [this] { frameHold_->End(); });
    areas_->Loaded();
}

// Nothing is awaited before the lamps' board is off and reading has stopped. Reading stops before
// FinishSaves, so no new reading adds to the saves being awaited, and the settings are written
// last, after the steps that may still change them.
Task<> App::OnSuspending() {
    core_->instrument.board().SwitchOff();
    areas_->settings.menu.ClosePage();
    core_->graphSettings.StorePendingRange();
    areas_->measuring.workflow()->StopReading();
    co_await areas_->measuring.saver().FinishSaves();
    co_await core_->store.SaveBoth();
}

// No step waits for the one before, so a slow disk or a missing device holds nothing else up.
void App::SetUpSystem() {
    if (const auto& fault = surroundings_.DeviceTypeFault()) {
        runtime_.log().ExceptionLogging(*fault, "LoadDeviceType");
        core_->identityFaults.Add(IdentityFaults::kDeviceType);
    }
    // A failure here is logged and goes no further, so the settings are still read and the
    // instrument still starts.
    try {
        areas_->AddEvents();
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, kSetUpPlace);
    }
    runtime_.Spawn(kSetUpPlace, ReadAppData());
    core_->instrument.Start();
}

// The workflow is held back for as long as the read is awaited. The data is checked before
// SettingsApplied refreshes the modes, so they are drawn from checked settings.
Task<> App::ReadAppData() {
    MeasurementWorkflow& workflow = *areas_->measuring.workflow();
    workflow.HoldBack(true);
    co_await core_->store.ReadAppData();
    workflow.HoldBack(false);
    CheckData(*core_);
    areas_->SettingsApplied();
}

}  // namespace Quorvalette
