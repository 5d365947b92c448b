#pragma once

#include "jshost/SealedEngine.hpp"
#include "platform/FormulaEngine.hpp"

namespace Quorvalette::Simulation {

/// The formula process's twin for the virtual clock, whose deadlines cannot wait for a real
/// process: the same sealed engine and the same time, in this process. It has no memory limit,
/// so only programs that are known to be modest belong here.
class SimulatedFormulaEngine final : public FormulaEngine {
public:
    SimulatedFormulaEngine() = default;

    /// With a sealing script of its own, for tests.
    explicit SimulatedFormulaEngine(QString seal) : engine_({}, std::move(seal)) {}

    Task<ScriptResult> Run(QString program, qsizetype cells) override;

    /// How many programs ran.
    [[nodiscard]] int ProgramCount() const { return programs_; }

private:
    ScriptHost::SealedEngine engine_;
    int programs_ = 0;
};

}  // namespace Quorvalette::Simulation
