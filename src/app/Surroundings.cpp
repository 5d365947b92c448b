#include "app/Surroundings.hpp"

#include "app/Options.hpp"
#include "model/BoardFolder.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "platform/linux/LinuxFormulaEngine.hpp"
#include "platform/linux/LinuxPlatform.hpp"
#include "runtime/Runtime.hpp"
#include "simulator/SimulatedFormulaEngine.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette {
namespace {

int LoadDeviceType(const Options& options) {
    LinuxFileSystem files;
    return options.variant.value_or(BoardFolder(files, options.boardDir).LoadDeviceType());
}

}  // namespace

Surroundings::Surroundings(Runtime& runtime, const Options& options)
    : deviceType_(LoadDeviceType(options)) {
    if (runtime.virtualClock()) {
        formulas_ = std::make_unique<Simulation::SimulatedFormulaEngine>();
    } else {
        formulas_ = std::make_unique<LinuxFormulaEngine>(runtime, LinuxFormulaEngine::Locate());
    }
    if (!options.simulate) {
        board_ = std::make_unique<LinuxPlatform>(runtime, options.boardDir);
        return;
    }
    simulator_ = std::make_unique<Simulation::Simulator>(runtime, deviceType_);
    simulator_->PrepareDataFolder(options.dataDir);
    simulator_->system().KeepTimeZoneIn(options.dataDir + "/SimulatedSystem.ini");
    if (!options.nmeaFile.isEmpty()) {
        simulator_->gps().Play(simulator_->disk().Read(options.nmeaFile));
    }
}

Surroundings::~Surroundings() = default;

Platform Surroundings::platform() const {
    return simulator_ ? simulator_->platform() : board_->platform();
}

}  // namespace Quorvalette
