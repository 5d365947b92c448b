/*
 * Keeps pending actions in one map, ordered by due moment and then by a running number, so the
 * first entry is the next to fire. Timers add and take out entries, and Delay parks its caller on
 * one. A clock fires a single entry per call.
 */
#include "runtime/Clock.hpp"

#include <algorithm>

namespace Quorvalette {

Task<> Clock::Delay(Duration duration) {
    Wakeup elapsed(dispatcher_);
    Timer timer(*this);
    timer.Start(duration, [elapsed] { elapsed.Signal(); });
    co_await elapsed;
}

std::optional<Instant> Clock::NextDue() const {
    if (timers_.empty() || dispatcher_.IsStopped()) {
        return std::nullopt;
    }
    return timers_.begin()->first.first;
}

bool Clock::FireNextDue() {
    const auto due = NextDue();
    if (!due || *due > Now()) {
        return false;
    }
    // Taken out of the map before it runs, so the action can start the same timer again.
    timers_.extract(timers_.begin()).mapped()();
    return true;
}

void Timer::Start(Duration delay, std::function<void()> action) {
    Stop();
    // Numbers begin at 1, so the zero slot of a timer that was not started yet matches no entry.
    slot_ = {clock_.Now() + std::max(delay, Duration::zero()), ++clock_.lastTimer_};
    clock_.timers_.emplace(slot_, std::move(action));
    clock_.ScheduleChanged();
}

void Timer::Stop() {
    clock_.timers_.erase(slot_);
}

void Timer::Flush() {
    if (const auto pending = clock_.timers_.extract(slot_)) {
        pending.mapped()();
    }
}

}  // namespace Quorvalette
