#pragma once

#include <memory>

#include "platform/FormulaEngine.hpp"
#include "platform/Platform.hpp"

namespace Quorvalette {

class LinuxPlatform;
struct Options;
class Runtime;

namespace Simulation {
class Simulator;
}

/// The world that the application runs in: the real board, or the simulator.
class Surroundings {
public:
    Surroundings(Runtime& runtime, const Options& options);
    ~Surroundings();

    [[nodiscard]] Platform platform() const;

    /// The formula process on the real clock; on the virtual one, whose deadlines cannot wait for
    /// a process, its twin in this process.
    [[nodiscard]] FormulaEngine& formulas() const { return *formulas_; }
    [[nodiscard]] int DeviceType() const { return deviceType_; }

    /// Null on the real board.
    [[nodiscard]] Simulation::Simulator* simulator() const { return simulator_.get(); }

private:
    int deviceType_;
    std::unique_ptr<LinuxPlatform> board_;
    std::unique_ptr<Simulation::Simulator> simulator_;
    std::unique_ptr<FormulaEngine> formulas_;
};

}  // namespace Quorvalette
