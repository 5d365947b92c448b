#pragma once

#include <QStringList>

namespace Quorvalette::Testing {

/// Gathers the warnings of Qt and QML for as long as it exists. There can be only one at a time.
class Warnings {
public:
    Warnings();
    ~Warnings();
    Q_DISABLE_COPY_MOVE(Warnings)

    /// Throws Failure with those that came since the last call.
    void ThrowIfAny();

private:
    QtMessageHandler previous_;
};

}  // namespace Quorvalette::Testing
