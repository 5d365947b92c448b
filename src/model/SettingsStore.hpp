#pragma once

#include "model/AppData.hpp"
#include "runtime/Task.hpp"

namespace Quorvalette {

class Runtime;
class XmlIO;

/// Keeps the settings and the calibration of AppData in their two files.
class SettingsStore {
public:
    SettingsStore(Runtime& runtime, XmlIO& xml, AppData& appData)
        : runtime_(runtime), xml_(xml), appData_(appData) {}

    /// Fills AppData: from the combined file of an older version, which is split once, but for a
    /// file that this program has written; otherwise from each file or its backup. Where neither
    /// can be read, what AppData holds is stored. The combined file goes once both files hold its
    /// content.
    Task<> ReadAppData();
    [[nodiscard]] bool IsLoaded() const { return loaded_; }

    // Each stores what AppData holds at the call, and tells whether that is on the disk; a failure
    // is logged. Nothing is saved before ReadAppData() has ended, and no settings after a reset.
    Task<bool> SaveSettings();
    Task<bool> SaveCalibration();
    Task<bool> SaveBoth();

    /// Removes the settings files for good, so that the next start has the defaults. The
    /// calibration stays. A failure is logged.
    Task<> ResetSettings();

    /// Also removes the measurements, calculations and exports.
    Task<> ResetEverything();

private:
    template <typename Record>
    Task<> ReadWithBackup(Record* record, QString filename, QString kind);
    template <typename Record>
    Task<bool> Save(Record record, QString filename, bool* stored);

    Task<std::optional<AppEnvironment>> ReadCombinedFile();
    Task<> RemoveSettingsFiles(QString place);
    Task<bool> WrittenByUs(QString filename);
    [[nodiscard]] QString PathOf(const QString& filename) const;

    Runtime& runtime_;
    XmlIO& xml_;
    AppData& appData_;
    bool loaded_ = false;
    bool reset_ = false;
    bool combinedFileLeft_ = false;
    // Whether each file holds what the combined file held, or something later.
    bool calibrationStored_ = false;
    bool settingsStored_ = false;
};

}  // namespace Quorvalette
