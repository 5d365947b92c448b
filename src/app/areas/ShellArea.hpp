#pragma once

#include "app/Core.hpp"
#include "shell/MainPage.hpp"

namespace Quorvalette {

/// The button bar and the indicators around the pages.
struct ShellArea {
    explicit ShellArea(Core& core) {
        Board& board = core.instrument.board();
        core.controllers.Add(mainPage, board.battery(), board.cooler(), core.instrument.gps());
    }

    MainPage mainPage;
};

}  // namespace Quorvalette
