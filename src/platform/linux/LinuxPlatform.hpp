#pragma once

#include <QString>

#include <memory>

#include "platform/Platform.hpp"

namespace Quorvalette {

class Runtime;

/// Owns the real drivers and services of the board.
class LinuxPlatform {
public:
    /// The maintenance scripts are looked for in `boardFolder`.
    LinuxPlatform(Runtime& runtime, const QString& boardFolder);
    ~LinuxPlatform();
    Q_DISABLE_COPY_MOVE(LinuxPlatform)

    [[nodiscard]] Platform platform();

private:
    struct Drivers;
    std::unique_ptr<Drivers> drivers_;
};

}  // namespace Quorvalette
