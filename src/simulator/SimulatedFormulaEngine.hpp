#pragma once

#include "jshost/ScriptHost.hpp"
#include "platform/FormulaEngine.hpp"

namespace Quorvalette::Simulation {

/// The formula process's twin for the virtual clock, whose deadlines cannot wait for a real
/// process: the same sealed engine and the same time, in this process. It has no memory limit,
/// so only programs that are known to be modest belong here.
class SimulatedFormulaEngine final : public FormulaEngine {
public:
    Task<ScriptResult> Run(QString program, qsizetype cells) override;

    /// How many programs ran.
    [[nodiscard]] int ProgramCount() const { return programs_; }

private:
    ScriptHost::ScriptHost host_;
    int programs_ = 0;
    bool sealed_ = false;
};

}  // namespace Quorvalette::Simulation
