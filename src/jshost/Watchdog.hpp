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
    /// A built-in call cannot be interrupted. So when the thread works on for `kStuckGrace` after
    /// the action, `stuck` runs, if there is one.
    static constexpr std::chrono::milliseconds kStuckGrace{20};

    explicit Watchdog(std::function<void()> action, std::function<void()> stuck = {});

    /// Only the calling thread's processor time counts, so that a board that stalls cannot make a
    /// sound formula look like a runaway. With a `step`, the thread has that long until its next
    /// Step(), and never more than `limit` in all. An `action` stands in for the one that the
    /// watchdog was made with, from this arming on, so that one watchdog serves many engines.
    void Arm(std::chrono::nanoseconds limit,
             std::optional<std::chrono::nanoseconds> step = std::nullopt,
             std::function<void()> action = {});

    /// Called on the armed thread when it has made a step of progress.
    void Step();

    /// Tells whether the action ran. Neither runs after this call.
    bool Disarm();

private:
    void Watch(const std::stop_token& stop);
    [[nodiscard]] std::chrono::nanoseconds TimeWorked() const;

    std::function<void()> action_;
    std::function<void()> stuck_;
    std::mutex mutex_;
    std::condition_variable_any changed_;
    clockid_t clock_ = 0;
    std::optional<std::chrono::nanoseconds> deadline_;
    std::chrono::nanoseconds end_{};
    std::optional<std::chrono::nanoseconds> step_;
    bool acted_ = false;
    unsigned armings_ = 0;
    std::jthread thread_;
};

}  // namespace ScriptHost
