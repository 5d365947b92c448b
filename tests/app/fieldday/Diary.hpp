#pragma once

#include <QStringList>

#include "runtime/Clock.hpp"

namespace Quorvalette::Testing {

/// All that happened on a field day, to be read when it went wrong.
class Diary {
public:
    /// Entries are timed from each start of the application.
    void Follow(const Clock& clock) {
        clock_ = &clock;
        start_ = clock.Now();
    }

    [[nodiscard]] Duration SinceStart() const { return clock_->Now() - start_; }

    void Note(const QString& text) {
        lines_.append(QString("%1 ms  %2").arg(SinceStart() / 1ms, 7).arg(text));
    }

    [[nodiscard]] QString Text() const { return lines_.join('\n'); }

private:
    const Clock* clock_ = nullptr;
    Instant start_;
    QStringList lines_;
};

}  // namespace Quorvalette::Testing
