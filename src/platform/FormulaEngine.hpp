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
        Interrupted,  ///< It used up its processor time.
        Exhausted,    ///< It used up its memory.
        Overflowed,   ///< It overflowed the native stack, in a built-in that recursed.
        Unsealed,     ///< The engine could not be sealed, so nothing ran.
        Lost,  ///< Its process stalled, was killed or died, also when it was tried again: no value.
    };

    Outcome outcome = Outcome::Completed;

    /// The completion value, or else what went wrong.
    QString text;

    /// Whether the program itself broke a bound, and not its process's fate.
    [[nodiscard]] bool RanAway() const {
        return outcome == Outcome::Interrupted || outcome == Outcome::Exhausted ||
               outcome == Outcome::Overflowed;
    }
};

/// Runs formula programs apart from the program that asks: in an engine whose shared objects no
/// program can change, with a time limit, and where no formula can take the memory of the rest.
class FormulaEngine {
public:
    /// How much processor time one cell of a program may take.
    static constexpr Duration kTimePerCell = 1s;

    virtual ~FormulaEngine() = default;

    /// Runs a program of `cells` cells, each of which may take kTimePerCell from its start, and
    /// waits for its outcome. Programs start in the order of the calls. A program runs where no
    /// program of another `equation` has run.
    virtual Task<ScriptResult> Run(QString program, qsizetype cells, QString equation) = 0;
};

}  // namespace Quorvalette
