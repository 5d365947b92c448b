#pragma once

#include <deque>
#include <memory>

#include "runtime/Dispatcher.hpp"

namespace Quorvalette {

/// Lets procedures on the one thread take turns, first come first served, across their waits.
class Mutex {
    struct Unlock {
        void operator()(Mutex* mutex) const;
    };

public:
    /// The turn lasts as long as its guard.
    using Guard = std::unique_ptr<Mutex, Unlock>;

    explicit Mutex(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    Q_DISABLE_COPY_MOVE(Mutex)

    Task<Guard> Lock();
    [[nodiscard]] bool IsLocked() const { return locked_; }

private:
    Dispatcher& dispatcher_;
    std::deque<Wakeup> queue_;
    bool locked_ = false;
};

}  // namespace Quorvalette
