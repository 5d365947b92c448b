#pragma once

#include <QThreadPool>

#include <exception>
#include <optional>
#include <type_traits>

#include "runtime/Dispatcher.hpp"

namespace Quorvalette {

/// Takes blocking work off the main thread. A job gets values and returns a value or throws; it
/// touches no state.
class Workers {
public:
    /// Inline jobs run from the dispatcher's queue, in a repeatable order.
    enum class Kind { Threads, Inline };

    Workers(Dispatcher& dispatcher, Kind kind);

    template <std::invocable Job>
    Task<std::invoke_result_t<Job>> Run(Job job) {
        if constexpr (std::is_void_v<std::invoke_result_t<Job>>) {
            co_await RunErased(std::ref(job));
        } else {
            std::optional<std::invoke_result_t<Job>> result;
            co_await RunErased([&] { result.emplace(job()); });
            co_return std::move(*result);
        }
    }

    /// Makes every job wait for `lag` before it runs, and again before its result is back.
    void SlowDown(std::function<Task<>()> lag) { lag_ = std::move(lag); }

    /// How many jobs run at once.
    [[nodiscard]] int Count() const { return threads_.maxThreadCount(); }

    /// Blocks until no thread is at work.
    void Join() { threads_.waitForDone(); }

private:
    Task<> RunErased(std::function<void()> job);

    Dispatcher& dispatcher_;
    Kind kind_;
    std::function<Task<>()> lag_;
    QThreadPool threads_;
};

}  // namespace Quorvalette
