#pragma once

#include "app/Core.hpp"
#include "settings/CalPage.hpp"
#include "settings/Diagnostics.hpp"

namespace Quorvalette {

/// The two settings pages that work the hardware: calibration and diagnostics.
struct UpkeepArea {
    explicit UpkeepArea(Core& core)
        : calPage(core.runtime, core.strings, core.device, core.instrument.spectrometer(),
                  core.store, core.graphSettings),
          diagnostics(core.runtime, core.strings, core.device, core.instrument, core.store,
                      core.platform.system) {
        core.controllers.Add(calPage, diagnostics);
    }

    CalPage calPage;
    Diagnostics diagnostics;
};

}  // namespace Quorvalette
