#pragma once

#include <memory>
#include <optional>
#include <random>

#include "runtime/Clock.hpp"
#include "runtime/Dispatcher.hpp"
#include "runtime/Failure.hpp"
#include "runtime/FailureLog.hpp"
#include "runtime/Workers.hpp"

namespace Quorvalette {

class VirtualClock;

/// Makes a run repeatable: a virtual clock, inline workers and a fixed seed.
struct VirtualTime {
    QDateTime start{{2026, 6, 15}, {9, 30}, Qt::UTC};
    std::uint64_t seed = 1;

    /// Each way to and from a worker takes a random time up to this, so that other things can
    /// happen in the middle of a job, as they do with threads.
    Duration longestWorkerLag{};
};

/// What every procedure runs on: the queue, the clock, the workers and the failure log.
///
/// It is built before the objects that use it, and ShutDown() is called before any of them goes.
class Runtime {
public:
    explicit Runtime(const QString& localFolder,
                     const std::optional<VirtualTime>& virtualTime = std::nullopt);
    ~Runtime();
    Q_DISABLE_COPY_MOVE(Runtime)

    [[nodiscard]] Dispatcher& dispatcher() { return dispatcher_; }
    [[nodiscard]] Clock& clock() { return *clock_; }
    [[nodiscard]] Workers& workers() { return workers_; }
    [[nodiscard]] FailureLog& log() { return log_; }
    [[nodiscard]] std::mt19937_64& random() { return random_; }

    /// Null on the real clock.
    [[nodiscard]] VirtualClock* virtualClock();

    Task<> Delay(Duration duration) { return clock_->Delay(duration); }

    /// Lets a task run on by itself. If it fails, the failure is logged under `place`.
    template <typename T>
    void Spawn(QString place, Task<T> task) {
        Supervise(std::move(place), WithoutResult(std::move(task)));
    }

    /// The same for a task that handles its own failures: one that escapes is unhandled.
    template <typename T>
    void Spawn(Task<T> task) {
        Supervise({}, WithoutResult(std::move(task)));
    }

    /// Waits for the workers, then unwinds every waiting procedure. Nothing runs afterwards.
    void ShutDown();

private:
    template <typename T>
    static Task<> WithoutResult(Task<T> task) {
        co_await task;
    }

    Task<> Supervise(QString place, Task<> task);

    Dispatcher dispatcher_;
    std::unique_ptr<Clock> clock_;
    Workers workers_;
    FailureLog log_;
    std::mt19937_64 random_;
};

}  // namespace Quorvalette
