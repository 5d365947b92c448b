#pragma once

#include <QStringList>

#include "runtime/Failure.hpp"

namespace Quorvalette::Testing {

/// Unlike the other failures of a script line, it is never the fault of the script.
class Warned : public Failure {
public:
    using Failure::Failure;
};

/// Gathers the warnings of Qt and QML for as long as it exists. There can be only one at a time.
class Warnings {
public:
    Warnings();
    ~Warnings();
    Q_DISABLE_COPY_MOVE(Warnings)

    /// Throws Warned with those that came since the last call.
    void ThrowIfAny();

private:
    QtMessageHandler previous_;
};

}  // namespace Quorvalette::Testing
