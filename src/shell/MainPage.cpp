/*
 * Decides what the one measure button shows and does from two inputs: the current page name and
 * the state of the workflow. LeadsHome is the switch between its two roles, and the symbol,
 * enabled and red getters and the tap all ask it, so they cannot disagree. Changes of the workflow
 * are passed on as Changed, which makes the screen read the getters again.
 */
#include "shell/MainPage.hpp"

#include "shell/measuring/MeasurementWorkflow.hpp"

namespace Quorvalette {
namespace {

constexpr auto kMeasure = "Measure";
constexpr int kEvenSplit = 3;

}  // namespace

MainPage::MainPage(MeasurementWorkflow& workflow) : workflow_(workflow) {
    connect(&workflow, &MeasurementWorkflow::changed, this, &MainPage::Changed);
}

QString MainPage::MeasureSymbol() const {
    if (LeadsHome()) {
        return "home";
    }
    return workflow_.StartedReading() ? "stop" : "play_arrow";
}

bool MainPage::IsMeasureEnabled() const {
    return LeadsHome() || workflow_.IsButtonEnabled();
}

bool MainPage::IsMeasureRed() const {
    return !LeadsHome() && workflow_.IsRed();
}

// The name changes before any signal goes out, so a slot that asks for the page or the symbol
// already gets the new answer.
void MainPage::measureTapped() {
    if (!LeadsHome()) {
        workflow_.ToggleReading();
        return;
    }
    currentPageName_ = kMeasure;
    emit Changed();
    emit navigationRequested("Quorvalette.MeasurePage");
    emit Updater(GraphUpdate::Redraw);
}

void MainPage::resizeTapped() {
    emit GraphViewChange(kEvenSplit);
    emit Updater(GraphUpdate::Redraw);
}

void MainPage::showMeasurements() {
    SwitchTo("Measurements");
}

void MainPage::showCalculations() {
    SwitchTo("Calculations");
    emit navigationRequested("Quorvalette.CalculationsPage");
}

void MainPage::showSettings() {
    SwitchTo("Settings");
    emit navigationRequested("Quorvalette.SettingsPage");
}

// A scanned tag starts a measurement in any view, and the button can then stop it there.
bool MainPage::LeadsHome() const {
    // Away from the measure page, a reading that runs and is not yet stopping keeps the button as
    // a stop button; once it is stopping, the button leads home.
    return currentPageName_ != kMeasure && (!workflow_.StartedReading() || workflow_.IsStopping());
}

void MainPage::SwitchTo(const QString& name) {
    // The name is set before the reading stops, so a change signalled by the workflow meanwhile is
    // judged against the new page.
    currentPageName_ = name;
    workflow_.StopReading();
    emit Changed();
}

}  // namespace Quorvalette
