#pragma once

#include <QByteArray>
#include <QStringList>

#include <cerrno>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include "runtime/Failure.hpp"

namespace Quorvalette {

/// Why a file could not be written, as far as the operator can do something about it.
enum class FileFault { Other, NoRoom, NoAccess, Gone, DriveMissing, Occupied };

/// A failure of the disk, with its cause.
class FileFailure : public Failure {
public:
    FileFailure(const QString& message, FileFault fault,
                std::source_location where = std::source_location::current())
        : Failure(message, where), fault_(fault) {}

    [[nodiscard]] FileFault Fault() const { return fault_; }

private:
    FileFault fault_;
};

/// The cause behind a system error number.
inline FileFault FaultOfError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG:
            return FileFault::NoRoom;
        case EACCES:
        case EPERM:
        case EROFS:
            return FileFault::NoAccess;
        case ENOENT:
        case ENOTDIR:
        case EEXIST:
            return FileFault::Gone;
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return FileFault::DriveMissing;
        default:
            return FileFault::Other;
    }
}

/// The cause of any failure; one that did not come from the disk has none that a file could name.
inline FileFault FaultOf(const std::exception& failure) {
    const auto* file = dynamic_cast<const FileFailure*>(&failure);
    return file ? file->Fault() : FileFault::Other;
}

using ByteSink = std::function<void(QByteArrayView)>;
using ByteSource = std::function<void(const ByteSink&)>;

/// Reports changes for as long as it exists.
class FolderWatch {
public:
    virtual ~FolderWatch() = default;

    /// False once the folder has gone: a folder made again under its name is not watched.
    [[nodiscard]] virtual bool IsWatching() const = 0;
};

/// What can be told of a file that another program may still be writing.
struct FileUse {
    /// Only a file's owner may ask the kernel whether a writer has it open.
    enum class Writer { None, Some, Unknown };

    Writer writer = Writer::None;
    qint64 size = 0;
    /// When its content or size last changed, by the kernel, which no program can set back.
    std::chrono::nanoseconds changedAt{};
    /// How long ago that was by the system's clock: negative once the clock was set back.
    std::chrono::nanoseconds sinceChange{};
};

/// What tells one content of a file from another without reading it: which file stands at the
/// name, how long it is, and when it changed.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    std::chrono::nanoseconds modifiedAt{};

    bool operator==(const FileStamp&) const = default;
};

/// Whether a read may go through a link. Only outside the data folder and the drives may one.
enum class Links { Refuse, Follow };

/// Files by full path. The operations block, may be called from any worker, and throw
/// FileFailure.
class FileSystem {
public:
    virtual ~FileSystem() = default;

    /// Whether anything stands at the path, be it a link that leads nowhere.
    virtual bool Exists(const QString& path) = 0;

    /// Whether a link stands at the path, wherever it leads.
    virtual bool IsLink(const QString& path) = 0;

    /// Of what stands at the path, a link too unless told to follow it; none when nothing does.
    virtual std::optional<FileStamp> StampOf(const QString& path, Links links = Links::Refuse) = 0;

    /// Whether any program has the file open for writing. A file that cannot be opened has none.
    virtual FileUse IsFileinUse(const QString& path) = 0;

    /// Only a regular file is read, and unless told otherwise never one behind a link, so that
    /// nothing from outside passes for a file of the folder.
    virtual QByteArray Read(const QString& path, Links links = Links::Refuse) = 0;

    /// The last `count` bytes, or all of a shorter file.
    virtual QByteArray ReadTail(const QString& path, qsizetype count) = 0;

    /// Makes the file new, and returns when its content is on the disk. A file or a link that stood
    /// at the path is removed first, and the file is created where nothing stands, so that no write
    /// ever goes through a link or into a file that someone else holds. Anything else there, such
    /// as a folder or a pipe, fails the write as FileFault::Occupied and is left as it is. A write
    /// that fails later removes the file that it made, and nothing else.
    void Write(const QString& path, const QByteArray& content) {
        WritePieces(path, [&](const ByteSink& append) { append(content); });
    }

    /// The same for a content too large to hold at once, which `produce` hands over in order.
    virtual void WritePieces(const QString& path, const ByteSource& produce) = 0;

    /// Creates or replaces the file in place, for a device's setting outside the data folder.
    virtual void Overwrite(const QString& path, const QByteArray& content) = 0;

    /// Replaces `to` in one step.
    virtual void Rename(const QString& from, const QString& to) = 0;

    /// A file that is not there is no failure.
    virtual void Remove(const QString& path) = 0;

    /// Removes a folder with all in it. A link is removed, never followed.
    virtual void RemoveTree(const QString& path) = 0;

    /// With its parents; a folder that is there already is no failure.
    virtual void CreateFolder(const QString& path) = 0;

    /// Returns when the folder's entries are on the disk.
    virtual void SyncFolder(const QString& path) = 0;

    /// The names of the regular files directly inside, in ascending order: no link, and no file
    /// whose name is not UTF-8.
    virtual QStringList ListFiles(const QString& folder) = 0;

    /// Moves whatever stands at the path, a folder or a link too, into the folder `aside`, which it
    /// creates, under a name of its own, and syncs both folders. Gives the new path.
    virtual QString SetAside(const QString& path, const QString& aside) = 0;

    /// Moves the links and the files with a name that is not UTF-8 out of `folder` into `aside`,
    /// which it creates, each under a UTF-8 name of its own, and syncs both. Gives the names that
    /// they had, as far as UTF-8 can tell them.
    virtual QStringList SetAsideStrays(const QString& folder, const QString& aside) = 0;

    /// Calls `changed` whenever an entry comes, goes or is renamed, and when the folder itself
    /// goes, which ends the watch. Main thread only.
    virtual std::unique_ptr<FolderWatch> Watch(const QString& folder,
                                               std::function<void()> changed) = 0;
};

}  // namespace Quorvalette
