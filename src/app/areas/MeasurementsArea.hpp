#pragma once

#include "app/Core.hpp"
#include "shell/MeasurementList.hpp"
#include "shell/TagEditor.hpp"

namespace Quorvalette {

/// The stored measurements and what can be done to them.
struct MeasurementsArea {
    explicit MeasurementsArea(Core& core)
        : list(core.runtime, core.xml, core.appData, core.selectedMeasurements, core.device),
          tagEditor(core.runtime, core.xml, list) {}

    MeasurementList list;
    TagEditor tagEditor;
};

}  // namespace Quorvalette
