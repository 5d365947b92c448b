#pragma once

#include "app/Core.hpp"
#include "shell/MainPage.hpp"
#include "shell/MeasurePage.hpp"

namespace Quorvalette {

/// The areas of the application. Each may use the core and the areas above it.
struct Areas {
    explicit Areas(Core& shared) : core(shared) {
        core.controllers.Add(mainPage, measurePage, *measurePage.LineGraph(),
                             *measurePage.BarGraph());
    }

    Core& core;

    MainPage mainPage;
    MeasurePage measurePage{core.runtime,
                            core.appData.ApplicationSettings,
                            core.device,
                            core.graphSettings,
                            core.evaluator,
                            core.selectedMeasurements,
                            core.selectedCalculations};
};

}  // namespace Quorvalette
