#pragma once

#include "jshost/EnginePool.hpp"
#include "platform/FormulaEngine.hpp"

namespace Quorvalette::Simulation {

/// The formula process's twin for the virtual clock, whose deadlines cannot wait for a real
/// process: the same sealed engines and the same time, in this process. It has no memory limit,
/// so only programs that are known to be modest belong here.
class SimulatedFormulaEngine final : public FormulaEngine {
public:
    SimulatedFormulaEngine() = default;

    /// With a sealing script of its own, for tests.
    explicit SimulatedFormulaEngine(QString seal) : engines_({}, std::move(seal)) {}

    Task<ScriptResult> Run(QString program, qsizetype cells, QString equation) override;

    /// How many programs ran.
    [[nodiscard]] int ProgramCount() const { return programs_; }

private:
    ScriptHost::EnginePool engines_;
    int programs_ = 0;
};

}  // namespace Quorvalette::Simulation
