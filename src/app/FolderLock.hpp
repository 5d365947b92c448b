#pragma once

#include <QString>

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

    /// What the operator is told, in the language of the settings in the folder.
    static QString InUseText(const QString& folder);

private:
    void Take();

    const QString folder_;
    int descriptor_ = -1;
};

}  // namespace Quorvalette
