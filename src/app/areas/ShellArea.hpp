/*
 * Hands the main page the measuring workflow and connects its signals to the measure page and the
 * mode selection.
 */
#pragma once

#include "app/areas/MeasuringArea.hpp"
#include "shell/MainPage.hpp"

namespace Quorvalette {

/// The button bar and the indicators around the pages.
struct ShellArea {
    ShellArea(Core& core, MeasuringArea& measuring, GraphsArea& graphs)
        : mainPage(*measuring.workflow()) {
        Board& board = core.instrument.board();
        core.controllers.Add(mainPage, board.battery(), board.cooler(), core.instrument.gps(),
                             core.identityFaults);
        // Measuring has an Updater signal of its own joined to the same member, so the measure
        // page hears from both sides.
        QObject::connect(&mainPage, &MainPage::Updater, &graphs.measurePage, &MeasurePage::Updater);
        QObject::connect(&mainPage, &MainPage::GraphViewChange, &graphs.measurePage,
                         &MeasurePage::GraphViewChange);
        QObject::connect(&mainPage, &MainPage::navigationRequested, measuring.modes(),
                         &ModeSelection::Refresh);
    }

    MainPage mainPage;
};

}  // namespace Quorvalette
