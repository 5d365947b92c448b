/*
 * Puts three made-up faults in front of the real Linux file calls: an absent folder, one
 * counted-down failure and a full disk. An operation checks first that its path is present, then
 * uses up one step of the countdown, and only then goes on to LinuxFileSystem. Writes take a path
 * of their own, because a failing write has to stop half way.
 */
#include "simulator/SimulatedDisk.hpp"

#include "runtime/Failure.hpp"

namespace Quorvalette::Simulation {

bool SimulatedDisk::FailsNow() {
    // After FailOperation(2) the first call leaves 1 and the second reaches 0 and fails. Later
    // calls run below zero, so the fault strikes once and stays away until it is set again.
    return --countdown_ == 0;
}

void SimulatedDisk::SetPresent(const QString& folder, bool present) {
    const std::scoped_lock lock(absentMutex_);
    if (present) {
        absent_.remove(folder);
    } else {
        absent_.insert(folder);
    }
}

void SimulatedDisk::RequirePresent(const QString& path) {
    const std::scoped_lock lock(absentMutex_);
    for (const QString& folder : std::as_const(absent_)) {
        // The slash spares siblings: with "/media/a" absent, "/media/a/x" fails and "/media/ab"
        // does not.
        if (path == folder || path.startsWith(folder + "/")) {
            throw FileFailure("No such device: " + path, FileFault::DriveMissing);
        }
    }
}

void SimulatedDisk::Operate(const QString& path) {
    // Comes before the countdown, so an operation refused here does not use up a step.
    RequirePresent(path);
    if (FailsNow()) {
        throw FileFailure("Input/output error at " + path, FileFault::Other);
    }
}

void SimulatedDisk::WritePieces(const QString& path, const ByteSource& produce) {
    RequirePresent(path);
    // FailsNow() stands first so that a write counts on a full disk too.
    if (FailsNow() || full_) {
        // The half is known only once all pieces are gathered: of 10 bytes, 5 are appended. The
        // throw comes from inside the base class's own write, so the base meets it with work under
        // way.
        QByteArray content;
        produce([&](QByteArrayView piece) { content += piece; });
        LinuxFileSystem::WritePieces(path, [&](const ByteSink& append) {
            append(content.first(content.size() / 2));
            throw FileFailure("No space left for " + path, FileFault::NoRoom);
        });
    }
    LinuxFileSystem::WritePieces(path, produce);
}

QByteArray SimulatedDisk::Read(const QString& path, Links links) {
    Operate(path);
    return LinuxFileSystem::Read(path, links);
}

QByteArray SimulatedDisk::ReadTail(const QString& path, qsizetype count) {
    Operate(path);
    return LinuxFileSystem::ReadTail(path, count);
}

void SimulatedDisk::Rename(const QString& from, const QString& to) {
    Operate(from);
    LinuxFileSystem::Rename(from, to);
}

void SimulatedDisk::Remove(const QString& path) {
    Operate(path);
    LinuxFileSystem::Remove(path);
}

void SimulatedDisk::RemoveTree(const QString& path) {
    Operate(path);
    LinuxFileSystem::RemoveTree(path);
}

void SimulatedDisk::CreateFolder(const QString& path) {
    Operate(path);
    LinuxFileSystem::CreateFolder(path);
}

void SimulatedDisk::SyncFolder(const QString& path) {
    Operate(path);
    LinuxFileSystem::SyncFolder(path);
}

QStringList SimulatedDisk::ListFiles(const QString& folder) {
    Operate(folder);
    return LinuxFileSystem::ListFiles(folder);
}

QString SimulatedDisk::SetAside(const QString& path, const QString& aside) {
    Operate(path);
    return LinuxFileSystem::SetAside(path, aside);
}

QStringList SimulatedDisk::SetAsideStrays(const QString& folder, const QString& aside) {
    Operate(folder);
    return LinuxFileSystem::SetAsideStrays(folder, aside);
}

}  // namespace Quorvalette::Simulation
