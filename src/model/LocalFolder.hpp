#pragma once

#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

namespace Quorvalette {

class FailureLog;
class FileSystem;
struct MeasurementRecord;

/// Where things lie in the local storage. Whoever writes makes the folder, through MakeFolder.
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

    /// Makes `folder`. One directly inside the data folder is the program's own: a link at its
    /// name, to a folder elsewhere too, is first moved into "Unreadable", so that nothing outside
    /// is read, written or moved through it. The data folder itself is never made here, so that a
    /// drive that went away leaves no folder behind. Gives the names that were set aside. Blocks.
    QStringList MakeFolder(FileSystem& files, const QString& folder) const;

    /// The same, but a folder that is not there is not made.
    QStringList ClearForFolder(FileSystem& files, const QString& folder) const;

    /// Fails as FileFault::DriveMissing unless the data folder stands at its path, and is the one
    /// that stood there when it was first asked about, in this or any copy. So a drive that went
    /// away leaves nothing written under its empty mount point. A drive that is plugged in again
    /// comes back as another folder, with another device and inode: that folder is taken back
    /// when it holds a file or folder of the program's own, is no link, and its lock is had; it
    /// is the one from then on.
    void RequirePresent(FileSystem& files) const;

    /// Takes the folder lock on the folder that stands at the path now, in place of the one that
    /// went away. False while another program holds it.
    using LockTaker = std::function<bool()>;

    /// Set by whoever holds the lock, for this and every copy. Without it, no lock is taken.
    void SetLockTaker(LockTaker taker) const;

private:
    struct Identity {
        std::mutex mutex;
        std::optional<std::pair<quint64, quint64>> deviceAndInode;
        LockTaker takeLock;
        // So that a folder which another program holds is logged once, not at every look.
        bool toldHeld = false;
    };

    /// Whether what stands at the path, which is not the folder noted, is the data folder back.
    [[nodiscard]] bool IsOwnFolder(FileSystem& files) const;

    QString path_;
    std::shared_ptr<Identity> identity_ = std::make_shared<Identity>();
};

/// Logs each of these names, which were set aside into "Unreadable", once.
void LogSetAside(FailureLog& log, const QStringList& names);

/// The name that a record is written under until it is whole. No record can have it.
inline constexpr auto kAsideFileName = ".saving";

/// Whether a record can be stored under this name, directly inside its folder.
bool IsPlainFileName(const QString& name);

/// The last component of a path.
QString FileNameOf(const QString& path);

/// The stamp, a blank and the mode.
QString MeasurementFileName(const MeasurementRecord& measurement);

}  // namespace Quorvalette
