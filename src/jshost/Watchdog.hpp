#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace ScriptHost {

/// Runs an action on a thread of its own when a deadline passes. It keeps real time, since a script
/// that runs away holds up the thread on which every other timer fires.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> action);

    void Arm(std::chrono::milliseconds limit);

    /// Tells whether the action ran. It will not run after this call.
    bool Disarm();

private:
    void Watch(const std::stop_token& stop);

    std::function<void()> action_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    std::optional<std::chrono::steady_clock::time_point> deadline_;
    std::jthread thread_;
};

}  // namespace ScriptHost
