/*
 * Builds the measure page on the core and the formula evaluator, and connects the spectrometer's
 * data to it.
 */
#pragma once

#include "app/areas/CalculationsArea.hpp"
#include "shell/MeasurePage.hpp"

namespace Quorvalette {

/// The measure page with its two graphs.
struct GraphsArea {
    GraphsArea(Core& core, CalculationsArea& calculations)
        : measurePage(core.runtime, core.settings, core.device, core.graphSettings,
                      calculations.evaluator, core.selectedMeasurements,
                      core.selectedCalculations) {
        // Both graph pointers are dereferenced here, so the page has to have its graphs once its
        // constructor is done.
        core.controllers.Add(measurePage, *measurePage.LineGraph(), *measurePage.BarGraph());
        QObject::connect(&core.instrument.spectrometer(), &Spectrometer::DataArrived, &measurePage,
                         &MeasurePage::DataArrived);
    }

    MeasurePage measurePage;
};

}  // namespace Quorvalette
