/*
 * Loads the settings and the calibration into AppData and writes them back on request, each to its
 * own XML file through XmlIO. ReadAppData() has to come first, since Save() refuses until loaded_
 * is set. If a combined file is found, its content is spread over both records, and two flags
 * track which of the new files is stored; the save that completes the pair deletes the combined
 * file. A reset sets reset_, which stops later settings saves but not calibration saves.
 */
#include "model/SettingsStore.hpp"

#include "model/XmlIO.hpp"

namespace Quorvalette {
namespace {

void SwitchFiles(const AppEnvironment& older, AppData& appData) {
    AppSettings& settings = appData.ApplicationSettings = older.ApplicationSettings;
    // The copy brought the older version and wavelength limits along, so these lines have to
    // follow it: the version becomes the current default, and the limits come from the outer
    // record.
    settings.Version = AppSettings().Version;
    settings.MaxVisibleWavelength = older.MaxVisibleWavelength;
    settings.MinVisibleWavelength = older.MinVisibleWavelength;
    // Members not named here, such as Version, take their defaults.
    appData.CalibrationSettings = {
        .ReflectanceDarknessCalibrationValues = older.ReflectanceDarknessCalibrationValues,
        .ReflectanceLightCalibrationValues = older.ReflectanceLightCalibrationValues,
        .TransmittanceDarknessCalibrationValues = older.TransmittanceDarknessCalibrationValues,
        .TransmittanceLightCalibrationValues = older.TransmittanceLightCalibrationValues,
        .ReflectanceDarknessLampOFFCalibrationValues =
            older.ReflectanceDarknessLampOFFCalibrationValues,
        .ReflectanceIntegrationTime = older.CalibratedIntegrationTimeR,
        .TransmittanceIntegrationTime = older.CalibratedIntegrationTimeT,
        .CalibrationID = older.CurrentCalibrationID,
    };
}

}  // namespace

Task<> SettingsStore::ReadAppData() {
    if (const auto older = co_await ReadCombinedFile()) {
        SwitchFiles(*older, appData_);
        combinedFileLeft_ = true;
        // A split cut short leaves the combined file, which must not undo what was stored since.
        if (co_await WrittenByUs(LocalFolder::kCalibrationFile)) {
            co_await ReadWithBackup(&appData_.CalibrationSettings, LocalFolder::kCalibrationFile,
                                    "Calibration File");
            calibrationStored_ = true;
        }
        if (co_await WrittenByUs(LocalFolder::kSettingsFile)) {
            co_await ReadWithBackup(&appData_.ApplicationSettings, LocalFolder::kSettingsFile,
                                    "Settings File");
            settingsStored_ = true;
        }
        // Save() writes nothing while this is false, so it has to be set before the split is
        // stored.
        loaded_ = true;
        co_await SaveBoth();
        co_return;
    }
    co_await ReadWithBackup(&appData_.CalibrationSettings, LocalFolder::kCalibrationFile,
                            "Calibration File");
    co_await ReadWithBackup(&appData_.ApplicationSettings, LocalFolder::kSettingsFile,
                            "Settings File");
    loaded_ = true;
}

Task<std::optional<AppEnvironment>> SettingsStore::ReadCombinedFile() {
    try {
        co_return co_await xml_.ReadObjectFromXmlFileAsync<AppEnvironment>(
            LocalFolder::kCombinedFile, xml_.Local().Path());
    } catch (const Failure&) {
        co_return std::nullopt;
    }
}

template <typename Record>
Task<> SettingsStore::ReadWithBackup(Record* record, QString filename, QString kind) {
    const QString folder = xml_.Local().Path();
    std::optional<Failure> mainFailure;
    try {
        *record = co_await xml_.ReadObjectFromXmlFileAsync<Record>(filename, folder);
        co_return;
    } catch (const Failure& failure) {
        // Kept for the log, as a coroutine cannot await inside a handler and the backup is
        // therefore read after it.
        mainFailure = failure;
    }
    try {
        const QString backup = XmlIO::BackupName(filename);
        *record = co_await xml_.ReadObjectFromXmlFileAsync<Record>(backup, folder);
        runtime_.log().ExceptionLogging(*mainFailure, "Had to use Backup " + kind);
        // If this throws Failure, the record already holds the backup's content, and the save at
        // the end stores that.
        co_await xml_.TestFileSave<Record>(backup, filename, folder);
        co_return;
    } catch (const Failure& failure) {
        runtime_.log().ExceptionLogging(failure, "No " + kind);
    }
    co_await xml_.SaveObjectToXml(*record, filename, folder);
}

// The record comes by value, so later changes to AppData cannot reach a save that is still waiting
// its turn.
template <typename Record>
Task<bool> SettingsStore::Save(Record record, QString filename, bool* stored) {
    const bool saved =
        loaded_ && co_await xml_.SaveObjectToXml(record, filename, xml_.Local().Path());
    *stored = *stored || saved;
    // Left there, the combined file would replace both at the next start.
    if (saved && combinedFileLeft_ && calibrationStored_ && settingsStored_) {
        // A failed delete leaves the flag set, and the next successful save tries again.
        combinedFileLeft_ = !co_await xml_.DeleteFile(PathOf(LocalFolder::kCombinedFile));
    }
    co_return saved;
}

Task<bool> SettingsStore::SaveSettings() {
    co_return !reset_ &&
        co_await Save(appData_.ApplicationSettings, LocalFolder::kSettingsFile, &settingsStored_);
}

Task<bool> SettingsStore::SaveCalibration() {
    return Save(appData_.CalibrationSettings, LocalFolder::kCalibrationFile, &calibrationStored_);
}

Task<bool> SettingsStore::SaveBoth() {
    Task<bool> calibration = SaveCalibration();
    Task<bool> settings = SaveSettings();
    const bool calibrationSaved = co_await calibration;
    // The settings are awaited first in this expression, so a failed calibration save cannot skip
    // the wait for them.
    co_return co_await settings&& calibrationSaved;
}

Task<> SettingsStore::ResetSettings() {
    return RemoveSettingsFiles("ResetSettings");
}

Task<> SettingsStore::ResetEverything() {
    co_await RemoveSettingsFiles("DeleteEverythingappdata");
    for (const QString& folder : xml_.Local().DataFolders()) {
        co_await xml_.DeleteFolder(folder, "DeleteEverythingFolders");
    }
}

Task<> SettingsStore::RemoveSettingsFiles(QString place) {
    // Set before the first delete, so that a settings save started from here on cannot bring the
    // file back.
    reset_ = true;
    const QString main = LocalFolder::kSettingsFile;
    // The main file goes last, so that a reset cut short never brings older settings back.
    const QStringList filenames{LocalFolder::kCombinedFile, XmlIO::TempName(main),
                                XmlIO::BackupName(main), main};
    for (const QString& filename : filenames) {
        co_await xml_.DeleteFile(PathOf(filename), place);
    }
}

// The versions that kept the combined file wrote neither file, so either at its name was written by
// this program, after the combined file, whatever the clocks said when each was written.
Task<bool> SettingsStore::WrittenByUs(QString filename) {
    // XmlIO renames the main file to its backup before the new one takes its place, so a stop
    // between the two leaves only the backup.
    co_return co_await xml_.Exists(PathOf(filename)) ||
        co_await xml_.Exists(PathOf(XmlIO::BackupName(filename)));
}

QString SettingsStore::PathOf(const QString& filename) const {
    return xml_.Local().Path() + "/" + filename;
}

}  // namespace Quorvalette
