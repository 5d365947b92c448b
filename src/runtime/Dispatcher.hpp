#pragma once

#include <QObject>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "runtime/Task.hpp"

namespace Quorvalette {

enum class Priority { High, Normal, Low, Idle };

/// The queue of the one thread that owns all state. Every waiting procedure is parked here.
class Dispatcher : public QObject {
public:
    /// Runs `action` later: higher priorities first, equal ones in the order of posting.
    void Post(Priority priority, std::function<void()> action);

    /// The same, but the action is dropped when `context` is gone by then.
    void Post(Priority priority, QObject* context, std::function<void()> action);

    /// Lets everything queued at this priority or above run first.
    Task<> Yield(Priority priority = Priority::Normal);

    /// Runs the most urgent queued action; false when there is none.
    bool RunNext();

    /// Drops the queue and throws Shutdown into every waiting procedure, now and from now on.
    void Stop();
    [[nodiscard]] bool IsStopped() const { return stopped_; }

private:
    friend class Wakeup;

    void RequestTurn();
    void TakeTurn();
    void Resume(std::uint64_t ticket);

    std::array<std::deque<std::function<void()>>, 4> queues_;
    std::map<std::uint64_t, std::coroutine_handle<>> parked_;
    std::uint64_t lastTicket_ = 0;
    bool turnRequested_ = false;
    bool stopped_ = false;
};

/// A one-time signal for one waiting procedure; copies share it. Every wait in the program ends
/// in a Wakeup, which is why shutting down can reach them all.
class Wakeup {
public:
    explicit Wakeup(Dispatcher& dispatcher);

    /// The procedure goes on from the queue, never from inside this call.
    void Signal(Priority priority = Priority::Normal) const;
    [[nodiscard]] bool IsSignalled() const { return *signalled_; }

    [[nodiscard]] bool await_ready() const { return *signalled_ || dispatcher_->stopped_; }
    void await_suspend(std::coroutine_handle<> waiter) const;
    void await_resume() const;

private:
    Dispatcher* dispatcher_;
    std::uint64_t ticket_;
    std::shared_ptr<bool> signalled_ = std::make_shared<bool>(false);
};

}  // namespace Quorvalette
