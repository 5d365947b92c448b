#pragma once

#include <QString>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// What became of one formula program.
struct ScriptResult {
    enum class Outcome {
        Completed,
        SyntaxError,  ///< The engine refused the program before it ran.
        Failed,
        Interrupted,  ///< It used up its time.
        Exhausted,    ///< It used up its memory, or ended the engine some other way.
    };

    Outcome outcome = Outcome::Completed;

    /// The completion value, or else what went wrong.
    QString text;

    /// Whether the program, and not the engine's own failure, broke a bound.
    [[nodiscard]] bool RanAway() const {
        return outcome == Outcome::Interrupted || outcome == Outcome::Exhausted;
    }
};

/// Runs formula programs apart from the program that asks: in an engine whose shared objects no
/// program can change, with a time limit, and where no formula can take the memory of the rest.
class FormulaEngine {
public:
    /// How long one cell of a program may take.
    static constexpr Duration kTimePerCell = 1s;

    virtual ~FormulaEngine() = default;

    /// Runs a program of `cells` cells, which together may take `cells` times kTimePerCell, and
    /// waits for its outcome. Programs run one at a time, in the order of the calls.
    virtual Task<ScriptResult> Run(QString program, qsizetype cells) = 0;
};

}  // namespace Quorvalette
