#pragma once

#include "app/Core.hpp"
#include "calculations/FormulaEvaluator.hpp"

namespace Quorvalette {

/// The formulas: their evaluation, their list and their editors.
struct CalculationsArea {
    explicit CalculationsArea(Core& core) : evaluator(core.runtime) {}

    FormulaEvaluator evaluator;
};

}  // namespace Quorvalette
