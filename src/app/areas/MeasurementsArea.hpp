#pragma once

#include "app/Core.hpp"
#include "shell/list/Measurements.hpp"

namespace Quorvalette {

/// The stored measurements and what can be done to them.
struct MeasurementsArea {
    explicit MeasurementsArea(Core& core)
        : view(core.runtime, core.platform.files, core.xml, core.appData, core.selectedMeasurements,
               core.device) {
        core.controllers.Add(view);
    }

    Measurements view;
    MeasurementList& list = *view.list();
    TagEditor& tagEditor = *view.tagEditor();
};

}  // namespace Quorvalette
