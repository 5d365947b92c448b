#pragma once

#include "runtime/Clock.hpp"

namespace Quorvalette::Simulation {

/// A wall clock of the world outside, which setting the program's own time does not move. It
/// starts at the program's time.
class TrueTime {
public:
    explicit TrueTime(const Clock& clock) : clock_(clock) { Set(clock.UtcNow()); }

    [[nodiscard]] QDateTime Now() const {
        const auto passed = std::chrono::floor<std::chrono::milliseconds>(clock_.Now() - setAt_);
        return time_.addMSecs(passed.count());
    }

    void Set(const QDateTime& time) {
        time_ = time.toUTC();
        setAt_ = clock_.Now();
    }

private:
    const Clock& clock_;
    QDateTime time_;
    Instant setAt_;
};

}  // namespace Quorvalette::Simulation
