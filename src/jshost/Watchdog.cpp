/*
 * Keeps one thread waiting on a processor-time deadline, and runs action_ and later stuck_ when
 * the armed thread works past it. Arm sets the deadline, Step moves it later, Disarm clears it and
 * Watch acts on it, sharing their state under mutex_. Both callbacks run with that mutex held, so
 * Disarm waits for one under way, and neither may call back into the watchdog.
 */
#include "jshost/Watchdog.hpp"

#include <pthread.h>

#include <algorithm>
#include <utility>

namespace ScriptHost {

Watchdog::Watchdog(std::function<void()> action, std::function<void()> stuck)
    : action_(std::move(action)),
      stuck_(std::move(stuck)),
      thread_([this](const std::stop_token& stop) { Watch(stop); }) {}

void Watchdog::Arm(std::chrono::nanoseconds limit, std::optional<std::chrono::nanoseconds> step,
                   std::function<void()> action) {
    const std::scoped_lock lock(mutex_);
    if (action) {
        action_ = std::move(action);
    }
    // Takes the caller's clock, so Arm must be called on the thread to be watched.
    pthread_getcpuclockid(pthread_self(), &clock_);
    const auto now = TimeWorked();
    end_ = now + limit;
    step_ = step;
    deadline_ = step ? std::min(now + *step, end_) : end_;
    acted_ = false;
    // Ends a wait_for begun under the earlier arming, whose time left no longer applies.
    ++armings_;
    changed_.notify_one();
}

void Watchdog::Step() {
    const std::scoped_lock lock(mutex_);
    // Only later, so the watch need not wake.
    if (deadline_ && step_ && !acted_) {
        // With a step of 1 s and a limit of 3 s, a Step at 2.5 s gives 3 s, not 3.5 s.
        deadline_ = std::max(*deadline_, std::min(TimeWorked() + *step_, end_));
    }
}

bool Watchdog::Disarm() {
    const std::scoped_lock lock(mutex_);
    deadline_.reset();
    ++armings_;
    changed_.notify_one();
    return std::exchange(acted_, false);
}

void Watchdog::Watch(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return deadline_.has_value(); })) {
        const unsigned watched = armings_;
        if (const auto left = *deadline_ - TimeWorked(); left.count() > 0) {
            // Processor time passes no faster than the wall clock's.
            changed_.wait_for(lock, stop, left, [&] { return armings_ != watched; });
        } else if (!acted_) {
            acted_ = true;
            deadline_ = TimeWorked() + kStuckGrace;
            action_();
        } else {
            // Cleared first, so stuck_ runs at most once an arming.
            deadline_.reset();
            if (stuck_) {
                stuck_();
            }
        }
    }
}

std::chrono::nanoseconds Watchdog::TimeWorked() const {
    timespec time{};
    clock_gettime(clock_, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace ScriptHost
