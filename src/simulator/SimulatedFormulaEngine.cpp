/*
 * Runs a program on the engine that the pool gives for its equation, and translates the outcome
 * into the platform's own type. Nothing is awaited on the way, so the run takes no virtual time.
 */
#include "simulator/SimulatedFormulaEngine.hpp"

namespace Quorvalette::Simulation {

Task<ScriptResult> SimulatedFormulaEngine::Run(QString program, qsizetype cells, QString equation) {
    using Sealed = ScriptHost::ScriptResult::Outcome;
    using Outcome = ScriptResult::Outcome;
    // Counted before the run, so programs that fail count too.
    ++programs_;
    ScriptHost::ScriptResult result = engines_.For(equation).Run(program, cells);
    const auto outcome = [&] {
        switch (result.outcome) {
            case Sealed::Completed:
                return Outcome::Completed;
            case Sealed::SyntaxError:
                return Outcome::SyntaxError;
            case Sealed::Interrupted:
                return Outcome::Interrupted;
            case Sealed::Exhausted:
                return Outcome::Exhausted;
            case Sealed::Overflowed:
                return Outcome::Overflowed;
            case Sealed::Unsealed:
                return Outcome::Unsealed;
            // Leaves the switch for the shared return below, which also catches values outside the
            // enumeration.
            case Sealed::Failed:
                break;
        }
        return Outcome::Failed;
    }();
    co_return ScriptResult{outcome, std::move(result.text)};
}

}  // namespace Quorvalette::Simulation
