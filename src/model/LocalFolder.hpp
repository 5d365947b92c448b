#pragma once

#include <QStringList>

namespace Quorvalette {

struct MeasurementRecord;

/// Where things lie in the local storage. It only knows paths: whoever writes creates the folder.
class LocalFolder {
public:
    static constexpr auto kSettingsFile = "ApplicationSettings.xml";
    static constexpr auto kCalibrationFile = "CalibrationSettings.xml";
    static constexpr auto kCombinedFile = "FullAppData.xml";

    explicit LocalFolder(const QString& path);

    [[nodiscard]] const QString& Path() const { return path_; }
    [[nodiscard]] QString Measurements() const { return path_ + "/XmlMeasurements"; }
    [[nodiscard]] QString Calculations() const { return path_ + "/XmlCalculations"; }
    [[nodiscard]] QString ExportedFiles() const { return path_ + "/ExportedFiles"; }
    [[nodiscard]] QString Unreadable() const { return path_ + "/Unreadable"; }

    /// Every folder that the program makes, but for the failure logs.
    [[nodiscard]] QStringList DataFolders() const {
        return {Measurements(), Calculations(), ExportedFiles(), Unreadable()};
    }

private:
    QString path_;
};

/// The name that a record is written under until it is whole. No record can have it.
inline constexpr auto kAsideFileName = ".saving";

/// Whether a record can be stored under this name, directly inside its folder.
bool IsPlainFileName(const QString& name);

/// The last component of a path.
QString FileNameOf(const QString& path);

/// The stamp, a blank and the mode.
QString MeasurementFileName(const MeasurementRecord& measurement);

}  // namespace Quorvalette
