#pragma once

#include <QString>

#include <memory>

#include "platform/Platform.hpp"

namespace Quorvalette {

class Runtime;

/// Owns the real drivers and services of the board. Making it touches none of them.
class LinuxPlatform {
public:
    /// The maintenance scripts are looked for in `boardFolder`.
    LinuxPlatform(Runtime& runtime, const QString& boardFolder);
    ~LinuxPlatform();
    Q_DISABLE_COPY_MOVE(LinuxPlatform)

    [[nodiscard]] Platform platform();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

}  // namespace Quorvalette
