#pragma once

#include "app/areas/GraphsArea.hpp"
#include "app/areas/MeasurementsArea.hpp"
#include "shell/measuring/Measuring.hpp"

namespace Quorvalette {

/// The way from a tap or a scanned tag to a file.
struct MeasuringArea : Measuring {
    MeasuringArea(Core& core, MeasurementsArea& measurements, GraphsArea& graphs)
        : Measuring(core.runtime, core.instrument, core.device, core.settings, core.xml, core.store,
                    measurements.list, measurements.tagEditor) {
        core.controllers.Add(*this);
        connect(this, &Measuring::Updater, &graphs.measurePage, &MeasurePage::Updater);
    }
};

}  // namespace Quorvalette
