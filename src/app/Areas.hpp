#pragma once

#include "app/areas/CalculationsArea.hpp"
#include "app/areas/ExportsArea.hpp"
#include "app/areas/GraphsArea.hpp"
#include "app/areas/MeasurementsArea.hpp"
#include "app/areas/MeasuringArea.hpp"
#include "app/areas/SettingsArea.hpp"
#include "app/areas/ShellArea.hpp"
#include "app/areas/UpkeepArea.hpp"
#include "app/areas/WifiArea.hpp"

namespace Quorvalette {

/// The areas of the application. Each may use the core and the areas above it.
struct Areas {
    explicit Areas(Core& shared) : core(shared) {}

    /// Begins to follow the folders. It comes before the settings are read.
    void AddEvents() {
        core.runtime.Spawn(measurements.view.Start());
        calculations.list.Start();
    }

    /// The stored settings are in force.
    void SettingsApplied() { measuring.modes()->Refresh(); }

    /// The main page is on the screen.
    void Loaded() {
        core.runtime.Spawn(wifi.utils.RequestAccess());
        core.runtime.Spawn(wifi.indicator.UpdateWifiSymbol());
    }

    Core& core;

    WifiArea wifi{core};

    MeasurementsArea measurements{core};

    CalculationsArea calculations{core};

    UpkeepArea upkeep{core};

    GraphsArea graphs{core, calculations};

    MeasuringArea measuring{core, measurements, graphs};

    ExportsArea exports{core, measurements, calculations};

    SettingsArea settings{core, *measuring.workflow()};

    ShellArea shell{core, measuring, graphs};
};

}  // namespace Quorvalette
