#include "jshost/Watchdog.hpp"

#include <utility>

namespace ScriptHost {

Watchdog::Watchdog(std::function<void()> action)
    : action_(std::move(action)), thread_([this](const std::stop_token& stop) { Watch(stop); }) {}

void Watchdog::Arm(std::chrono::milliseconds limit) {
    const std::scoped_lock lock(mutex_);
    deadline_ = std::chrono::steady_clock::now() + limit;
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
        if (!changed_.wait_until(lock, stop, watched, [&] { return deadline_ != watched; })) {
            deadline_.reset();
            action_();
        }
    }
}

}  // namespace ScriptHost
