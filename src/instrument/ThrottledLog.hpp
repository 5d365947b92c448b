#pragma once

#include <QHash>

#include "runtime/Runtime.hpp"

namespace Quorvalette {

/// Logs each place at most once an hour. A broken device repeats its failure many times a second,
/// and every entry is a file.
class ThrottledLog {
public:
    explicit ThrottledLog(Runtime& runtime) : runtime_(runtime) {}

    void ExceptionLogging(const std::exception& failure, const QString& place);
    void ExceptionLogging(const QString& place);

private:
    bool Admit(const QString& place);

    Runtime& runtime_;
    QHash<QString, Instant> lastLogged_;
};

}  // namespace Quorvalette
