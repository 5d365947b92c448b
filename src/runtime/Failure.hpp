#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

namespace Quorvalette {

/// Something went wrong outside the program's control. It remembers where it was noticed.
class Failure : public std::runtime_error {
public:
    explicit Failure(const QString& message,
                     std::source_location where = std::source_location::current())
        : std::runtime_error(message.toStdString()), where_(where) {}

    [[nodiscard]] const std::source_location& Where() const { return where_; }

private:
    std::source_location where_;
};

}  // namespace Quorvalette
