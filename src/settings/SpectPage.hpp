#pragma once

#include "model/Records.hpp"
#include "settings/QuietFields.hpp"

namespace Quorvalette {

class MeasurementWorkflow;
class Runtime;
class SettingsStore;

/// The spectrometer settings: how a measurement is taken, repeated and tagged.
class SpectPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool autoIntegration READ AutoIntegration WRITE SetAutoIntegration NOTIFY changed)
    Q_PROPERTY(Quorvalette::NumberField* integrationWhole READ IntegrationWhole CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* integrationFraction READ IntegrationFraction CONSTANT)
    Q_PROPERTY(int smoothing READ Smoothing WRITE SetSmoothing NOTIFY changed)
    Q_PROPERTY(int scansToAverage READ ScansToAverage WRITE SetScansToAverage NOTIFY changed)
    Q_PROPERTY(Quorvalette::NumberField* lampOnTime READ LampOnTime CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* lampOffTime READ LampOffTime CONSTANT)
    Q_PROPERTY(bool autoSaveMode READ AutoSaveMode WRITE SetAutoSaveMode NOTIFY changed)
    Q_PROPERTY(Quorvalette::NumberField* howMany READ HowMany CONSTANT)
    Q_PROPERTY(Quorvalette::NumberField* timeBetween READ TimeBetween CONSTANT)
    Q_PROPERTY(bool promptForTag READ PromptForTag WRITE SetPromptForTag NOTIFY changed)

public:
    SpectPage(Runtime& runtime, AppSettings& settings, SettingsStore& store,
              MeasurementWorkflow& workflow);

    Q_INVOKABLE void load();

    /// Commits every edit that is still waiting.
    Q_INVOKABLE void unload();

    [[nodiscard]] bool AutoIntegration() const { return settings_.AutoIntegrationToggled; }
    [[nodiscard]] int Smoothing() const { return settings_.Smoothing; }
    [[nodiscard]] int ScansToAverage() const;
    [[nodiscard]] bool AutoSaveMode() const { return settings_.AutoSaveMode; }
    [[nodiscard]] bool PromptForTag() const { return settings_.PromptForTag; }

    void SetAutoIntegration(bool on);
    void SetSmoothing(int smoothing);
    void SetAutoSaveMode(bool on);
    void SetPromptForTag(bool on);

    /// A reading that is running is stopped first, and given a moment to end.
    void SetScansToAverage(int scans);

    NumberField* IntegrationWhole() { return &integrationTime_.whole; }
    NumberField* IntegrationFraction() { return &integrationTime_.fraction; }
    NumberField* LampOnTime() { return &lampOnTime_; }
    NumberField* LampOffTime() { return &lampOffTime_; }
    NumberField* HowMany() { return &howMany_; }
    NumberField* TimeBetween() { return &timeBetween_; }

signals:
    void changed();

private:
    void StoreScans();

    Runtime& runtime_;
    AppSettings& settings_;
    SettingsStore& store_;
    MeasurementWorkflow& workflow_;
    IntegrationTimeFields integrationTime_;
    WholeNumberField lampOnTime_;
    WholeNumberField lampOffTime_;
    WholeNumberField howMany_;
    WholeNumberField timeBetween_;
    Timer stopWait_;
    int chosenScans_ = 0;
};

}  // namespace Quorvalette
