#pragma once

#include "app/Core.hpp"
#include "settings/wifi/WiPage.hpp"
#include "settings/wifi/WifiIndicator.hpp"

namespace Quorvalette {

/// The networks in range: their page, and the symbol on the main page.
struct WifiArea {
    explicit WifiArea(Core& core)
        : utils(core.runtime, core.platform.wifi, core.strings, core.graphSettings),
          page(core.runtime, core.platform.wifi, utils, core.graphSettings),
          indicator(core.runtime, utils, page) {
        core.controllers.Add(page, indicator);
    }

    WifiUtils utils;
    WiPage page;
    WifiIndicator indicator;
};

}  // namespace Quorvalette
