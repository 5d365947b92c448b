/*
 * Keeps the data folder trustworthy as a place to write. RequirePresent compares the device and
 * inode at the path with those first noted, ClearForFolder moves a link out of the way of a direct
 * subfolder, and MakeFolder goes through these checks before it creates anything there. The noted
 * identity and the lock callback sit in one block that all copies share, so a drive taken back
 * through one copy counts for the others too.
 */
#include "model/LocalFolder.hpp"

#include <QDir>

#include <algorithm>
#include <climits>

#include "model/Records.hpp"
#include "model/XmlIO.hpp"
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
    // Cutting the last component must leave the data folder: with "/data", the folder
    // "/data/XmlCalculations" is own, while "/data/a/b" leaves "/data/a" and is not touched.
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
        // "Unreadable" may itself be a link, so it is cleared before anything moves into it. That
        // call takes the branch above, so the recursion ends there, and its name comes first in
        // the list.
        setAside = ClearForFolder(files, Unreadable());
        files.SetAside(folder, Unreadable());
    }
    setAside.append(FileNameOf(folder));
    return setAside;
}

void LocalFolder::RequirePresent(FileSystem& files) const {
    const std::optional<FileStamp> stamp = files.StampOf(path_, Links::Follow);
    const std::scoped_lock lock(identity_->mutex);
    // Only a folder that is there gets noted, so a first look at a missing drive leaves the
    // identity open for a later one.
    if (stamp && !identity_->deviceAndInode) {
        identity_->deviceAndInode = {stamp->device, stamp->inode};
    }
    const auto gone = [this] {
        return FileFailure("The data folder " + path_ + " is gone", FileFault::DriveMissing);
    };
    if (!stamp) {
        throw gone();
    }
    const std::pair found(stamp->device, stamp->inode);
    if (identity_->deviceAndInode == found) {
        return;
    }
    // The empty mount point that a drive leaves behind never passes for the folder.
    if (!IsOwnFolder(files)) {
        throw gone();
    }
    // The callback runs with the mutex held, so it must not call RequirePresent or SetLockTaker on
    // any copy.
    if (identity_->takeLock && !identity_->takeLock()) {
        if (!std::exchange(identity_->toldHeld, true)) {
            // Nothing can be written into the folder to tell it there: it is not ours.
            qCInfo(TraceStorage) << "The data folder" << path_
                                 << "is back, but another program holds it";
        }
        throw gone();
    }
    qCDebug(TraceStorage) << "The data folder" << path_ << "is back";
    // Noted only after both checks have passed: a refused folder leaves the old identity, and the
    // next call tries again.
    identity_->deviceAndInode = found;
    identity_->toldHeld = false;
}

void LocalFolder::SetLockTaker(LockTaker taker) const {
    const std::scoped_lock lock(identity_->mutex);
    identity_->takeLock = std::move(taker);
}

bool LocalFolder::IsOwnFolder(FileSystem& files) const {
    if (files.IsLink(path_)) {
        return false;
    }
    const auto holds = [&](const QString& name) {
        const QString path = path_ + "/" + name;
        return files.Exists(path) && !files.IsLink(path);
    };
    const QString measurements = FileNameOf(Measurements());
    return std::ranges::any_of(
        QStringList{kSettingsFile, kCalibrationFile, XmlIO::BackupName(kSettingsFile),
                    XmlIO::BackupName(kCalibrationFile), measurements},
        holds);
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
    // The limit counts UTF-8 bytes, not characters: "é" takes two.
    return !name.isEmpty() && name != "." && name != ".." && name != kAsideFileName &&
           !name.contains(u'/') && !name.contains(QChar::Null) && name.toUtf8().size() <= NAME_MAX;
}

QString FileNameOf(const QString& path) {
    // Without a slash lastIndexOf gives -1, so the whole text is the name; a path ending in a
    // slash gives an empty one.
    return path.sliced(path.lastIndexOf(u'/') + 1);
}

QString MeasurementFileName(const MeasurementRecord& measurement) {
    return measurement.sDate + " " + measurement.Mode;
}

}  // namespace Quorvalette
