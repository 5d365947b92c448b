#include "jshost/Watchdog.hpp"

#include <pthread.h>

#include <utility>

namespace ScriptHost {

Watchdog::Watchdog(std::function<void()> action)
    : action_(std::move(action)), thread_([this](const std::stop_token& stop) { Watch(stop); }) {}

void Watchdog::Arm(std::chrono::nanoseconds limit) {
    const std::scoped_lock lock(mutex_);
    pthread_getcpuclockid(pthread_self(), &clock_);
    deadline_ = TimeWorked() + limit;
    changed_.notify_one();
}

bool Watchdog::Disarm() {
    const std::scoped_lock lock(mutex_);
    return !std::exchange(deadline_, std::nullopt);
}

void Watchdog::Watch(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    while (changed_.wait(lock, stop, [this] { return deadline_.has_value(); })) {
        const auto watched = *deadline_;
        if (const auto left = watched - TimeWorked(); left.count() > 0) {
            changed_.wait_for(lock, stop, left, [&] { return deadline_ != watched; });
        } else {
            deadline_.reset();
            action_();
        }
    }
}

std::chrono::nanoseconds Watchdog::TimeWorked() const {
    timespec time{};
    clock_gettime(clock_, &time);
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
}

}  // namespace ScriptHost
