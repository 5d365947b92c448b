#pragma once

#include <QStringList>

#include "runtime/Task.hpp"

namespace Quorvalette {

class Drives {
public:
    virtual ~Drives() = default;

    /// The root folders of the removable drives, mounting those that are not mounted yet. A
    /// missing service throws Failure.
    virtual Task<QStringList> RemovableDevices() = 0;
};

}  // namespace Quorvalette
