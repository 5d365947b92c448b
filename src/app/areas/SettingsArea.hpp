/*
 * Gives each page the parts of the core that it works with, and registers all six with the
 * controllers. Five of them are given core.settings; menu gets the store and the strings instead.
 */
#pragma once

#include "app/Core.hpp"
#include "settings/AboutPage.hpp"
#include "settings/GeneralPage.hpp"
#include "settings/GraphPage.hpp"
#include "settings/SettingsPage.hpp"
#include "settings/SpectPage.hpp"
#include "settings/TimeSettings.hpp"

namespace Quorvalette {

/// The settings menu, and those of its pages that edit or show the settings themselves.
struct SettingsArea {
    // The general page gets a null cooler pointer on a device without a cooler, so it has to test
    // the pointer before use. The workflow goes to the spectrometer page alone.
    SettingsArea(Core& core, MeasurementWorkflow& workflow)
        : menu(core.runtime, core.store, core.strings),
          general(core.runtime, core.settings, core.store, core.strings, core.platform.system,
                  core.instrument.sounds(),
                  core.device.HasCooler() ? &core.instrument.board().cooler() : nullptr),
          time(core.runtime, core.settings, core.platform.system, core.instrument.board().rtc(),
               core.strings),
          spectrometer(core.runtime, core.settings, core.store, workflow),
          graph(core.runtime, core.settings, core.store, core.graphSettings),
          about(core.runtime.clock(), core.settings, core.instrument.board().rtc(), core.strings) {
        core.controllers.Add(menu, general, time, spectrometer, graph, about);
    }

    SettingsPage menu;
    GeneralPage general;
    TimeSettings time;
    SpectPage spectrometer;
    GraphPage graph;
    AboutPage about;
};

}  // namespace Quorvalette
