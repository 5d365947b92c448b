/*
 * Joins the queue, clock, workers and log into one environment, where the presence of a
 * VirtualTime switches clock, workers and seed together. Spawned tasks run inside Supervise, which
 * turns an escaping std::exception into a log entry.
 */
#include "runtime/Runtime.hpp"

#include "runtime/RealClock.hpp"
#include "runtime/VirtualClock.hpp"

namespace Quorvalette {
namespace {

std::unique_ptr<Clock> MakeClock(Dispatcher& dispatcher, const std::optional<VirtualTime>& time) {
    if (time) {
        return std::make_unique<VirtualClock>(dispatcher, time->start);
    }
    return std::make_unique<RealClock>(dispatcher);
}

}  // namespace

// Members are built in the order of the class, so dispatcher_ and clock_ exist before the others
// take references to them.
Runtime::Runtime(const QString& localFolder, const std::optional<VirtualTime>& virtualTime)
    : clock_(MakeClock(dispatcher_, virtualTime)),
      workers_(dispatcher_, virtualTime ? Workers::Kind::Inline : Workers::Kind::Threads),
      log_(*clock_, localFolder),
      random_(virtualTime ? virtualTime->seed : std::random_device()()) {
    if (virtualTime && virtualTime->longestWorkerLag > 0ms) {
        workers_.SlowDown([this, longest = virtualTime->longestWorkerLag] {
            // The lag runs from zero to a nanosecond below the longest; the check above also keeps
            // the divisor from being zero.
            return Delay(Duration(random_() % longest.count()));
        });
    }
}

Runtime::~Runtime() {
    ShutDown();
}

VirtualClock* Runtime::virtualClock() {
    return dynamic_cast<VirtualClock*>(clock_.get());
}

void Runtime::ShutDown() {
    workers_.Join();
    dispatcher_.Stop();
}

// Both parameters are taken by value, because Spawn does not wait and the coroutine outlives its
// call.
Task<> Runtime::Supervise(QString place, Task<> task) {
    try {
        co_await task;
    } catch (const std::exception& failure) {
        if (place.isEmpty()) {
            log_.UnhandledException(failure);
        } else {
            log_.ExceptionLogging(failure, place);
        }
    }
}

}  // namespace Quorvalette
