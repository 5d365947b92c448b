/*
 * Wires the selection, the stored measurements and the formulas into the export actions.
 */
#pragma once

#include "app/areas/CalculationsArea.hpp"
#include "app/areas/MeasurementsArea.hpp"
#include "exports/Orchalune.hpp"
#include "shell/ExportActions.hpp"

namespace Quorvalette {

/// The ways by which the selected measurements leave the instrument.
struct ExportsArea {
    ExportsArea(Core& core, MeasurementsArea& measurements, CalculationsArea& calculations)
        : orchalune(core.runtime, core.platform.http, core.boardSettings, core.settings),
          actions(core.runtime, core.platform, core.xml.Local(), orchalune,
                  {core.selectedMeasurements,
                   [&list = measurements.list](std::vector<MeasurementPtr> selected) {
                       // The list is caught by reference, so the measurements area must outlive
                       // the actions; the selection goes through AsOnDisk each time they call
                       // this.
                       return list.AsOnDisk(std::move(selected));
                   },
                   core.selectedCalculations, calculations.evaluator, core.device},
                  core.strings) {
        core.controllers.Add(actions);
    }

    // Stands before actions, whose constructor is given it.
    Orchalune orchalune;
    ExportActions actions;
};

}  // namespace Quorvalette
