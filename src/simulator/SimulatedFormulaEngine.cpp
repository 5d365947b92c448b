#include "simulator/SimulatedFormulaEngine.hpp"

namespace Quorvalette::Simulation {

Task<ScriptResult> SimulatedFormulaEngine::Run(QString program, qsizetype cells) {
    using Outcome = ScriptHost::ScriptResult::Outcome;
    ++programs_;
    // As in the formula process: a sealed engine, made anew after a program that was stopped.
    if (!sealed_) {
        host_.init();
        host_.runScript(ScriptHost::ScriptHost::SealingScript());
        sealed_ = true;
    }
    const ScriptHost::ScriptResult result =
        host_.runScript(program, kTimePerCell * std::max<qsizetype>(cells, 1));
    sealed_ = result.outcome == Outcome::Completed || result.outcome == Outcome::SyntaxError;
    switch (result.outcome) {
        case Outcome::Completed:
            co_return ScriptResult{ScriptResult::Outcome::Completed, result.text};
        case Outcome::SyntaxError:
            co_return ScriptResult{ScriptResult::Outcome::SyntaxError, result.text};
        case Outcome::Interrupted:
            co_return ScriptResult{ScriptResult::Outcome::Interrupted, result.text};
        case Outcome::Failed:
            break;
    }
    co_return ScriptResult{ScriptResult::Outcome::Failed, result.text};
}

}  // namespace Quorvalette::Simulation
