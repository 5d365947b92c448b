#pragma once

#include <memory>
#include <optional>

#include "platform/FileSystem.hpp"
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

    /// Why "DeviceType.txt" could not be read although it is there; the program then runs as
    /// variant 0, and says so.
    [[nodiscard]] const std::optional<FileFailure>& DeviceTypeFault() const {
        return deviceTypeFault_;
    }

    /// Null on the real board.
    [[nodiscard]] Simulation::Simulator* simulator() const { return simulator_.get(); }

private:
    int deviceType_ = 0;
    std::optional<FileFailure> deviceTypeFault_;
    std::unique_ptr<LinuxPlatform> board_;
    std::unique_ptr<Simulation::Simulator> simulator_;
    std::unique_ptr<FormulaEngine> formulas_;
};

}  // namespace Quorvalette
