#pragma once

#include <QObject>
#include <QStringList>

#include "shell/GraphUpdate.hpp"

namespace Quorvalette {

class DeviceProfile;
class MeasurementWorkflow;
class Runtime;
class SettingsStore;
struct AppSettings;

/// The modes that an instrument can measure in, its default first. Raw counts are only shown live.
QStringList OfferedModes(const DeviceProfile& device, bool live);

/// The mode button with its list, and what the mode means for the save button.
class ModeSelection : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList modes READ Offered NOTIFY changed)
    Q_PROPERTY(QString currentMode READ CurrentMode NOTIFY changed)
    Q_PROPERTY(bool livePreview READ LivePreview NOTIFY changed)
    Q_PROPERTY(bool canSave READ CanSave NOTIFY changed)

public:
    ModeSelection(Runtime& runtime, MeasurementWorkflow& workflow, SettingsStore& store,
                  const DeviceProfile& device, AppSettings& settings);

    [[nodiscard]] QStringList Offered() const;
    [[nodiscard]] QString CurrentMode() const;
    [[nodiscard]] bool LivePreview() const;
    [[nodiscard]] bool CanSave() const;

    /// Stores the choice, and restarts a running reading with it.
    Q_INVOKABLE void changeMode(const QString& mode);

    /// To be called when the settings may have been changed elsewhere.
    void Refresh() { emit changed(); }

signals:
    void changed();
    void Updater(Quorvalette::GraphUpdate update);

private:
    Runtime& runtime_;
    MeasurementWorkflow& workflow_;
    SettingsStore& store_;
    const DeviceProfile& device_;
    AppSettings& settings_;
};

}  // namespace Quorvalette
