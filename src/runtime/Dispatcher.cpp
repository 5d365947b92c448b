/*
 * Runs posted actions from one queue per priority on the Qt event loop, and resumes parked
 * coroutines through those same queues. Signalling a Wakeup posts a Resume of its ticket, which
 * finds the coroutine in parked_. Stop empties the queues and resumes whatever is still parked, so
 * that each wait ends in Shutdown.
 */
#include "runtime/Dispatcher.hpp"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace Quorvalette {
namespace {

// A long queue must not keep touches and frames waiting.
constexpr int kActionsPerTurn = 32;

}  // namespace

void Dispatcher::Post(Priority priority, std::function<void()> action) {
    if (stopped_) {
        return;
    }
    queues_[static_cast<std::size_t>(priority)].push_back(std::move(action));
    RequestTurn();
}

void Dispatcher::Post(Priority priority, QObject* context, std::function<void()> action) {
    Post(priority, [alive = QPointer(context), guarded = std::move(action)] {
        if (alive) {
            guarded();
        }
    });
}

Task<> Dispatcher::Yield(Priority priority) {
    Wakeup turn(*this);
    // The action waits its turn at the given priority; the resumption then goes at High, so the
    // caller does not queue behind the rest a second time.
    Post(priority, [turn] { turn.Signal(Priority::High); });
    co_await turn;
}

bool Dispatcher::RunNext() {
    const auto queue = std::ranges::find_if(queues_, [](const auto& q) { return !q.empty(); });
    if (queue == queues_.end()) {
        return false;
    }
    const auto action = std::move(queue->front());
    queue->pop_front();
    action();
    return true;
}

void Dispatcher::Stop() {
    stopped_ = true;
    std::exchange(queues_, {});
    // Newest ticket first. Each entry is extracted before it is resumed, and with stopped_ set no
    // new wait parks, so the loop comes to an end.
    while (!parked_.empty()) {
        Resume(parked_.rbegin()->first);
    }
}

void Dispatcher::RequestTurn() {
    if (!std::exchange(turnRequested_, true)) {
        QMetaObject::invokeMethod(
            this, [this] { TakeTurn(); }, Qt::QueuedConnection);
    }
}

void Dispatcher::TakeTurn() {
    turnRequested_ = false;
    for (int count = 0; count < kActionsPerTurn; ++count) {
        if (!RunNext()) {
            return;
        }
    }
    RequestTurn();
}

void Dispatcher::Resume(std::uint64_t ticket) {
    // A wakeup signalled before its wait began never parks, so its ticket finds no entry here and
    // nothing happens.
    if (const auto entry = parked_.extract(ticket)) {
        entry.mapped().resume();
    }
}

Wakeup::Wakeup(Dispatcher& dispatcher)
    : dispatcher_(&dispatcher), ticket_(++dispatcher.lastTicket_) {}

void Wakeup::Signal(Priority priority) const {
    if (!std::exchange(*signalled_, true)) {
        dispatcher_->Post(
            priority, [dispatcher = dispatcher_, ticket = ticket_] { dispatcher->Resume(ticket); });
    }
}

void Wakeup::await_suspend(std::coroutine_handle<> waiter) const {
    dispatcher_->parked_.emplace(ticket_, waiter);
}

void Wakeup::await_resume() const {
    if (dispatcher_->stopped_) {
        throw Shutdown{};
    }
}

}  // namespace Quorvalette
