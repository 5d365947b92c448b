/*
 * Builds the formula objects from the core and registers four of them with the controllers.
 */
#pragma once

#include "app/Core.hpp"
#include "calculations/CalculationList.hpp"
#include "calculations/CalculationsPage.hpp"
#include "calculations/EquationCheck.hpp"
#include "calculations/FormulaEvaluator.hpp"
#include "calculations/NewCalculationEditor.hpp"
#include "controls/CustomColorPicker.hpp"

namespace Quorvalette {

/// The formulas: their evaluation, their list and their editors.
struct CalculationsArea {
    explicit CalculationsArea(Core& core)
        : evaluator(core.runtime, core.formulas),
          check(evaluator.Batch(), core.selectedMeasurements, core.device),
          list(core.runtime, core.xml, core.platform.files, core.selectedCalculations),
          editor(core.runtime, check, list, core.device.HasReflectance()),
          page(core.runtime, check, list) {
        core.controllers.Add(list, editor, page, swatches);
    }

    // Members are built in this order, whatever the constructor's list says: check takes its batch
    // from evaluator, and editor and page take check and list. Moving one above what it needs
    // would pass on an object not yet built.
    FormulaEvaluator evaluator;
    EquationCheck check;
    CalculationList list;
    NewCalculationEditor editor;
    CalculationsPage page;
    CustomColorPicker swatches;
};

}  // namespace Quorvalette
