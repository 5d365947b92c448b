/*
 * Decides once, at construction, whether the program runs on the board or in the simulator. The
 * device type is settled first because the simulator is built from it. Exactly one of board_ and
 * simulator_ is then set, and platform() picks the one that exists. The formula engine is chosen
 * separately, by the kind of clock.
 */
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

struct Variant {
    int deviceType = 0;
    std::optional<FileFailure> fault;
};

Variant LoadDeviceType(const Options& options) {
    // A variant from the command line wins, and the board folder is then not read for it.
    if (options.variant) {
        return {*options.variant, std::nullopt};
    }
    LinuxFileSystem files;
    try {
        return {BoardFolder(files, options.boardDir).LoadDeviceType(), std::nullopt};
    } catch (const FileFailure& failure) {
        return {0, failure};
    }
}

}  // namespace

Surroundings::Surroundings(Runtime& runtime, const Options& options) {
    Variant variant = LoadDeviceType(options);
    deviceType_ = variant.deviceType;
    deviceTypeFault_ = std::move(variant.fault);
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

// Defined here because the header only declares LinuxPlatform and Simulator, and unique_ptr needs
// the whole type to delete them.
Surroundings::~Surroundings() = default;

Platform Surroundings::platform() const {
    return simulator_ ? simulator_->platform() : board_->platform();
}

}  // namespace Quorvalette
