#pragma once

#include "app/markup/Controllers.hpp"
#include "calculations/FormulaEvaluator.hpp"
#include "controls/GraphSettings.hpp"
#include "model/AppData.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Selection.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {

/// What all areas of the application are built from. Only they see it whole: each hands its
/// objects the few parts that they need.
struct Core {
    Runtime& runtime;

    Controllers controllers{};
    StringResources strings{};
    DeviceProfile device{0};
    AppData appData{};
    SelectedMeasurements selectedMeasurements{};
    SelectedCalculations selectedCalculations{};
    GraphSettings graphSettings{runtime.clock(), appData.ApplicationSettings};
    FormulaEvaluator evaluator{runtime};
};

}  // namespace Quorvalette
