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

    /// Makes the folder when it is not there yet. Throws FolderInUse, or Failure when the folder
    /// cannot be made or opened.
    explicit FolderLock(const QString& folder);
    ~FolderLock();
    Q_DISABLE_COPY_MOVE(FolderLock)

    /// What the operator is told, in the language of the settings in the folder.
    static QString InUseText(const QString& folder);

private:
    int descriptor_;
};

}  // namespace Quorvalette
