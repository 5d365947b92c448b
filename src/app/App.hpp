#pragma once

#include <memory>

#include "app/FolderLock.hpp"
#include "app/Options.hpp"
#include "app/Surroundings.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

struct Areas;
struct Core;
class FrameHold;
class MainWindow;
class SimulatorPanel;

/// One life of the application: it builds the objects, starts them, and takes them down again.
class App {
public:
    /// Throws FolderInUse while another program has the data folder, and Failure when a simulated
    /// instrument cannot make it.
    explicit App(const Options& options, const std::optional<VirtualTime>& time = std::nullopt);
    ~App();
    Q_DISABLE_COPY_MOVE(App)

    /// Shows the window and starts the instrument. Throws Failure when the screen cannot be built.
    void OnLaunched();

    /// Ends when the settings and the calibration are on the disk.
    Task<> OnSuspending();

    [[nodiscard]] Runtime& runtime() { return runtime_; }
    [[nodiscard]] Core& core() { return *core_; }
    [[nodiscard]] Areas& areas() { return *areas_; }
    [[nodiscard]] MainWindow& mainWindow() { return *mainWindow_; }

    /// Both are null on the real board.
    [[nodiscard]] Simulation::Simulator* simulator() { return surroundings_.simulator(); }
    [[nodiscard]] SimulatorPanel* simulatorPanel() { return simulatorPanel_.get(); }

private:
    void SetUpSystem();
    Task<> ReadAppData();

    // First: nothing, not even the simulator's factory calibration, is written before it is held.
    FolderLock lock_;
    Runtime runtime_;
    Surroundings surroundings_;
    std::unique_ptr<SimulatorPanel> simulatorPanel_;
    std::unique_ptr<Core> core_;
    std::unique_ptr<Areas> areas_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<FrameHold> frameHold_;
};

}  // namespace Quorvalette
