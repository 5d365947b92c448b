/*
 * Works out which modes an instrument offers and applies the operator's choice. The choice is kept
 * in the shared settings, from which the workflow reads it when a run begins or begins again.
 */
#include "shell/measuring/ModeSelection.hpp"

#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "model/SettingsStore.hpp"
#include "shell/measuring/MeasurementWorkflow.hpp"

namespace Quorvalette {

QStringList OfferedModes(const DeviceProfile& device, bool live) {
    QStringList modes{Modes::Reflectance, Modes::Transmittance, Modes::Absorbance};
    if (live) {
        modes << Modes::ScopeReflectance << Modes::ScopeTransmittance;
    }
    // Live on a device without reflectance, this leaves transmittance, absorbance and scope
    // transmittance, and transmittance becomes the default. Absorbance is never removed, so the
    // list always has a first entry.
    if (!device.HasReflectance()) {
        modes.removeAll(Modes::Reflectance);
        modes.removeAll(Modes::ScopeReflectance);
    }
    return modes;
}

ModeSelection::ModeSelection(Runtime& runtime, MeasurementWorkflow& workflow, SettingsStore& store,
                             const DeviceProfile& device, AppSettings& settings)
    : runtime_(runtime), workflow_(workflow), store_(store), device_(device), settings_(settings) {
    connect(&workflow, &MeasurementWorkflow::ModeFixed, this, &ModeSelection::changed);
}

QStringList ModeSelection::Offered() const {
    return OfferedModes(device_, LivePreview());
}

QString ModeSelection::CurrentMode() const {
    return settings_.Mode;
}

bool ModeSelection::LivePreview() const {
    return settings_.LivePreview;
}

bool ModeSelection::CanSave() const {
    return !Modes::ShowsRawCounts(settings_.Mode);
}

void ModeSelection::changeMode(const QString& mode) {
    // Set ahead of the restart, as the run that begins again takes its mode from here.
    settings_.Mode = mode;
    emit changed();
    workflow_.RestartReading();
    emit Updater(GraphUpdate::RecalculateOnly);
    runtime_.Spawn(store_.SaveSettings());
}

}  // namespace Quorvalette
