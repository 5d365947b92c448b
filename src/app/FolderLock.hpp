#pragma once

#include <QString>

#include <optional>

#include "runtime/Failure.hpp"

namespace Quorvalette {

/// Another program has the data folder.
class FolderInUse : public Failure {
public:
    using Failure::Failure;
};

/// Keeps the data folder to one program: it holds a lock on the folder that the kernel lets go of
/// when the program ends, however it ends. Made before anything else, so that a second program is
/// turned away before it writes anything.
class FolderLock {
public:
    /// The status that a program turned away ends with.
    static constexpr int kInUseStatus = 3;

    /// Takes the lock, and makes the folder first when it is not there yet. Throws FolderInUse.
    explicit FolderLock(QString folder);
    ~FolderLock();
    Q_DISABLE_COPY_MOVE(FolderLock)

    /// Takes the lock on the folder that stands at the path now, once the one that was locked has
    /// gone with its drive, and lets go of the old one. False while another program holds it, or
    /// when nothing stands there; the folder is never made here. One call at a time, from any
    /// thread.
    bool TakeAgain();

    /// What the operator is told, in the language of the settings in the folder.
    static QString InUseText(const QString& folder);

private:
    void Take();

    /// Opens and locks the folder: the descriptor, -1 on a file system that keeps no locks, or
    /// none while another program has it.
    static std::optional<int> Lock(const QString& folder);

    const QString folder_;
    int descriptor_ = -1;
};

}  // namespace Quorvalette
