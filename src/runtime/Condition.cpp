/*
 * Suspends coroutines until their test holds. Each round of waiting enlists a fresh one-time
 * Wakeup, and NotifyAll signals those enlisted and empties the list. A woken coroutine tests
 * again, since the state can change back before it resumes.
 */
#include "runtime/Condition.hpp"

#include <utility>

namespace Quorvalette {

void Condition::NotifyAll() {
    for (const Wakeup& waiter : std::exchange(waiters_, {})) {
        waiter.Signal();
    }
}

Task<> Condition::Until(Test holds) {
    while (!holds()) {
        co_await Enlist();
    }
}

Task<bool> Condition::Until(Test holds, Duration limit) {
    Clock& clock = runtime_.clock();
    const Instant deadline = clock.Now() + limit;
    Timer timer(clock);
    while (!holds()) {
        if (clock.Now() >= deadline) {
            co_return false;
        }
        Wakeup wakeup = Enlist();
        timer.Start(deadline - clock.Now(), [wakeup] { wakeup.Signal(); });
        co_await wakeup;
    }
    co_return true;
}

Wakeup Condition::Enlist() {
    // A wakeup that its time limit signalled stays listed until it is cleared out here.
    std::erase_if(waiters_, [](const Wakeup& waiter) { return waiter.IsSignalled(); });
    return waiters_.emplace_back(runtime_.dispatcher());
}

}  // namespace Quorvalette
