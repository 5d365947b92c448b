#include "shell/MainPage.hpp"

namespace Quorvalette {

QString MainPage::MeasureSymbol() const {
    return currentPageName_ == "Measure" ? "play_arrow" : "home";
}

void MainPage::measureTapped() {
    if (currentPageName_ != "Measure") {
        SwitchTo("Measure");
        emit navigationRequested("Quorvalette.MeasurePage");
    }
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

void MainPage::SwitchTo(const QString& name) {
    currentPageName_ = name;
    emit Changed();
}

}  // namespace Quorvalette
