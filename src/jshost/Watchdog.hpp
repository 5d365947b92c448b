#pragma once

#include <chrono>
#include <condition_variable>
#include <ctime>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace ScriptHost {

/// Runs an action when a thread has worked too long. It needs a thread of its own, since a script
/// that runs away holds up the one on which every other timer fires.
class Watchdog {
public:
    explicit Watchdog(std::function<void()> action);

    /// Only the calling thread's processor time counts, so that a board that stalls cannot make a
    /// sound formula look like a runaway.
    void Arm(std::chrono::nanoseconds limit);

    /// Tells whether the action ran. It will not run after this call.
    bool Disarm();

private:
    void Watch(const std::stop_token& stop);
    [[nodiscard]] std::chrono::nanoseconds TimeWorked() const;

    std::function<void()> action_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    clockid_t clock_ = 0;
    std::optional<std::chrono::nanoseconds> deadline_;
    std::jthread thread_;
};

}  // namespace ScriptHost
