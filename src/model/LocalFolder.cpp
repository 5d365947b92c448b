#include "model/LocalFolder.hpp"

#include <QDir>

#include <climits>

#include "model/Records.hpp"
#include "platform/FileSystem.hpp"
#include "runtime/FailureLog.hpp"
#include "runtime/Trace.hpp"

namespace Quorvalette {

LocalFolder::LocalFolder(const QString& path) : path_(QDir(path).absolutePath()) {}

QStringList LocalFolder::MakeFolder(FileSystem& files, const QString& folder) const {
    if (folder == path_) {
        RequirePresent(files);
        return {};
    }
    QStringList setAside = ClearForFolder(files, folder);
    files.CreateFolder(folder);
    return setAside;
}

QStringList LocalFolder::ClearForFolder(FileSystem& files, const QString& folder) const {
    const bool own = folder != path_ && QDir(folder).absolutePath().section(u'/', 0, -2) == path_;
    if (!own) {
        return {};
    }
    RequirePresent(files);
    if (!files.IsLink(folder)) {
        return {};
    }
    QStringList setAside;
    if (folder == Unreadable()) {
        // It cannot hold itself: it steps aside in the data folder until its place is taken.
        const QString moved = files.SetAside(folder, path_);
        files.CreateFolder(folder);
        files.SetAside(moved, folder);
    } else {
        setAside = ClearForFolder(files, Unreadable());
        files.SetAside(folder, Unreadable());
    }
    setAside.append(FileNameOf(folder));
    return setAside;
}

void LocalFolder::RequirePresent(FileSystem& files) const {
    const std::optional<FileStamp> stamp = files.StampOf(path_, Links::Follow);
    const std::scoped_lock lock(identity_->mutex);
    if (stamp && !identity_->deviceAndInode) {
        identity_->deviceAndInode = {stamp->device, stamp->inode};
    }
    if (!stamp || identity_->deviceAndInode != std::pair(stamp->device, stamp->inode)) {
        throw FileFailure("The data folder " + path_ + " is gone", FileFault::DriveMissing);
    }
}

void LogSetAside(FailureLog& log, const QStringList& names) {
    for (const QString& name : names) {
        qCDebug(TraceStorage) << "Set aside" << name << "as unreadable";
        log.ExceptionLogging(
            Failure(name + " was no file or folder of this program, and is kept in Unreadable"),
            "Set aside " + name);
    }
}

bool IsPlainFileName(const QString& name) {
    return !name.isEmpty() && name != "." && name != ".." && name != kAsideFileName &&
           !name.contains(u'/') && !name.contains(QChar::Null) && name.toUtf8().size() <= NAME_MAX;
}

QString FileNameOf(const QString& path) {
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

QString MeasurementFileName(const MeasurementRecord& measurement) {
    return measurement.sDate + " " + measurement.Mode;
}

}  // namespace Quorvalette
