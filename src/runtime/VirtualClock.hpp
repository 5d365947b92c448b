#pragma once

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// Time that passes only when told to, so that a long wait costs nothing and a run repeats exactly.
class VirtualClock final : public Clock {
public:
    VirtualClock(Dispatcher& dispatcher, QDateTime start)
        : Clock(dispatcher), start_(std::move(start)) {}

    [[nodiscard]] Instant Now() const override { return now_; }

    /// Runs everything that can run without time passing.
    void Settle();

    /// Lets time pass, running each timer at its moment.
    void Advance(Duration duration);

    /// Lets time pass until `done` holds, for `limit` at most; tells whether it held.
    bool AdvanceUntil(const std::function<bool()>& done, Duration limit);

    /// Lets time pass with nothing running, as when the board sleeps.
    void Jump(Duration duration) { now_ += duration; }

private:
    [[nodiscard]] QDateTime SystemUtc() const override;

    // Not zero, so that a default Instant reads as long ago, as on a board that has been up a
    // while.
    static constexpr Instant kOrigin{1h};

    QDateTime start_;
    Instant now_ = kOrigin;
};

}  // namespace Quorvalette
