#include "settings/SpectPage.hpp"

#include "model/SettingsStore.hpp"
#include "shell/measuring/MeasurementWorkflow.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kLampQuietTime = 3s;
constexpr Duration kSeriesQuietTime = 2s;
constexpr Duration kStopTime = 1s;

}  // namespace

SpectPage::SpectPage(Runtime& runtime, AppSettings& settings, SettingsStore& store,
                     MeasurementWorkflow& workflow)
    : runtime_(runtime),
      settings_(settings),
      store_(store),
      workflow_(workflow),
      integrationTime_(runtime.clock(), settings),
      lampOnTime_(runtime.clock(), settings.LampOnTime, kLampQuietTime),
      lampOffTime_(runtime.clock(), settings.LampOffTime, kLampQuietTime),
      howMany_(runtime.clock(), settings.AutoSaveHowMany, kSeriesQuietTime),
      timeBetween_(runtime.clock(), settings.AutoSaveTimeBetween, kSeriesQuietTime),
      stopWait_(runtime.clock()) {}

void SpectPage::load() {
    integrationTime_.Load();
    for (WholeNumberField* field : {&lampOnTime_, &lampOffTime_, &howMany_, &timeBetween_}) {
        field->Load();
    }
    emit changed();
}

void SpectPage::unload() {
    integrationTime_.Flush();
    for (WholeNumberField* field : {&lampOnTime_, &lampOffTime_, &howMany_, &timeBetween_}) {
        field->Flush();
    }
    stopWait_.Flush();
}

void SpectPage::SetAutoIntegration(bool on) {
    settings_.AutoIntegrationToggled = on;
    if (on) {
        settings_.IntegrationTime = 0;
    } else {
        integrationTime_.CommitNow();
    }
    emit changed();
}

void SpectPage::SetSmoothing(int smoothing) {
    settings_.Smoothing = smoothing;
    emit changed();
}

void SpectPage::SetAutoSaveMode(bool on) {
    settings_.AutoSaveMode = on;
    emit changed();
}

void SpectPage::SetPromptForTag(bool on) {
    settings_.PromptForTag = on;
    emit changed();
}

int SpectPage::ScansToAverage() const {
    return stopWait_.IsPending() ? chosenScans_ : settings_.ScansToAverage;
}

void SpectPage::SetScansToAverage(int scans) {
    chosenScans_ = scans;
    if (workflow_.StartedReading()) {
        workflow_.StopReading();
        stopWait_.Start(kStopTime, [this] { StoreScans(); });
    } else if (!stopWait_.IsPending()) {
        StoreScans();
    }
    emit changed();
}

void SpectPage::StoreScans() {
    settings_.ScansToAverage = chosenScans_;
    runtime_.Spawn(store_.SaveSettings());
}

}  // namespace Quorvalette
