/*
 * Checks the order and timing of the runtime's waiting tools: dispatcher, timers, delays,
 * conditions, the mutex and the workers. The Waiting tests move a virtual clock by hand and mostly
 * record events as letters in trace, so they can demand exact results. The RealWaiting tests use
 * the real clock and real threads, and so check bounds instead of exact times.
 */
#include <QScopeGuard>
#include <QThread>

#include "runtime/Condition.hpp"
#include "runtime/Mutex.hpp"
#include "runtime/RealClock.hpp"
#include "runtime/VirtualClock.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

class Waiting : public RuntimeTest {
protected:
    Task<> TakeTurn(char name, Duration length) {
        const auto turn = co_await mutex.Lock();
        // Declared after the lock, so it is destroyed first: the dot is written before the next
        // turn can start. It also runs when a suspended turn is destroyed.
        const auto leave = qScopeGuard([&] { trace += '.'; });
        trace += name;
        co_await runtime.Delay(length);
    }

    Mutex mutex{runtime.dispatcher()};
    Condition condition{runtime};
    std::string trace;
};

TEST_F(Waiting, ActionsRunByPriorityThenInOrder) {
    const auto post = [&](Priority priority, char name) {
        runtime.dispatcher().Post(priority, [this, name] { trace += name; });
    };
    post(Priority::Idle, 'e');
    post(Priority::Low, 'd');
    post(Priority::Normal, 'b');
    post(Priority::Normal, 'c');
    post(Priority::High, 'a');
    // The receiver is a temporary that dies at the end of this statement, before the dispatcher
    // runs, so its action must be dropped.
    runtime.dispatcher().Post(Priority::High, std::make_unique<QObject>().get(),
                              [this] { trace += '!'; });
    Advance(0s);
    EXPECT_EQ(trace, "abcde");
}

TEST_F(Waiting, ARestartedTimerRunsOnlyItsLastAction) {
    Timer timer(runtime.clock());
    timer.Start(300ms, [this] { trace += 'a'; });
    Advance(299ms);
    timer.Start(300ms, [this] { trace += 'b'; });
    // By now 598 ms have passed, well beyond the first deadline, yet the restart has replaced 'a'
    // and 'b' has 1 ms to go.
    Advance(299ms);
    EXPECT_EQ(trace, "");
    Advance(1ms);
    timer.Start(1h, [this] { trace += 'c'; });
    timer.Flush();
    Advance(2h);
    EXPECT_EQ(trace, "bc");
}

TEST_F(Waiting, AWaitAcrossASleepIsSeenToBeLong) {
    const Instant start = runtime.clock().Now();
    Task<> wait = runtime.Delay(2s);
    runtime.virtualClock()->Jump(3min);
    Await(std::move(wait));
    // The delay counts from its call, so the jump covers it. Counting from the wake-up would give
    // 3 minutes and 2 seconds.
    EXPECT_EQ(runtime.clock().Now() - start, 3min);
}

TEST_F(Waiting, AConditionEndsWithItsChangeOrItsDeadline) {
    bool ready = false;
    const Instant start = runtime.clock().Now();
    Task<bool> early = condition.Until([&] { return ready; }, 1s);
    Task<bool> late = condition.Until([&] { return ready; }, 5s);
    Advance(500ms);
    // The predicate is still false, so this must not end either wait; the first one runs on to its
    // deadline at 1 s.
    condition.NotifyAll();
    EXPECT_FALSE(Await(std::move(early)));
    ready = true;
    condition.NotifyAll();
    EXPECT_TRUE(Await(std::move(late)));
    EXPECT_EQ(runtime.clock().Now() - start, 1s);
}

TEST_F(Waiting, TurnsGoInOrderAndShutdownUnwindsThem) {
    runtime.Spawn(TakeTurn('a', 2s));
    runtime.Spawn(TakeTurn('b', 1s));
    runtime.Spawn(TakeTurn('c', 1h));
    runtime.Spawn(TakeTurn('d', 1s));
    Advance(1min);
    // Turn a ends at 2 s and b at 3 s; c then holds the mutex for an hour while d waits.
    EXPECT_EQ(trace, "a.b.c");
    runtime.ShutDown();
    Advance(2h);
    // Shutdown ends c, which adds its dot, but d must not get the freed mutex.
    EXPECT_EQ(trace, "a.b.c.");
    EXPECT_TRUE(logged.isEmpty());
}

using RealWaiting = RealTimeTest;

TEST_F(RealWaiting, AWorkerReturnsItsValueOrItsFailureFromAnotherThread) {
    EXPECT_NE(Await(runtime.workers().Run(&QThread::currentThread)), QThread::currentThread());
    runtime.Spawn("Place", runtime.workers().Run([] { throw Failure("broken"); }));
    EXPECT_TRUE(AdvanceUntil([&] { return logged == QStringList{"Place"}; }));
}

TEST_F(RealWaiting, ADelayIsNeverShort) {
    const Instant start = runtime.clock().Now();
    Await(runtime.Delay(20ms));
    EXPECT_GE(runtime.clock().Now() - start, 20ms);
}

/// The moments just before and just after `step`, taken again until they are close, so that a
/// thread that a busy machine put aside for a while does not blur them.
std::pair<Instant, Instant> Around(const Clock& clock, const std::function<void()>& step) {
    constexpr Duration kClose = 20us;
    // After 1001 tries the last pair is returned however wide it is. The step may run many times,
    // so it must be repeatable.
    for (int attempt = 0;; ++attempt) {
        const Instant before = clock.Now();
        step();
        const Instant after = clock.Now();
        if (after - before < kClose || attempt == 1000) {
            return {before, after};
        }
    }
}

TEST_F(RealWaiting, TheAlarmIsSetForTheEarliestDeadlineToTheMicrosecond) {
    auto& clock = dynamic_cast<RealClock&>(runtime.clock());
    const auto alarmIsFor = [&](Timer& timer, Duration delay) {
        const auto [startedFrom, startedTo] = Around(clock, [&] { timer.Start(delay, [] {}); });
        Duration left{};
        const auto [readFrom, readTo] = Around(clock, [&] { left = clock.AlarmIn().value(); });
        // A whole millisecond rounded up would be half a millisecond late here.
        constexpr Duration kSlack = 50us;
        // The true deadline and the alarm are known only as ranges. Each check compares the two
        // ends that favour the clock, so slow measuring cannot cause a failure. Rounding 20.5 ms
        // up to 21 ms would still be 500 us late, ten times the slack.
        EXPECT_LE(readFrom + left - (startedTo + delay), kSlack) << "late, for " << delay;
        EXPECT_LE(startedFrom + delay - (readTo + left), kSlack) << "early, for " << delay;
    };
    Timer later(clock);
    Timer sooner(clock);
    alarmIsFor(later, 50ms + 500us);
    // The longer timer is still running, so the alarm has to move forward to this one.
    alarmIsFor(sooner, 20ms + 500us);
}

TEST_F(RealWaiting, AShortDelayEndsWithinAFractionOfAMillisecond) {
    // The least lateness of several, since a busy machine can only make a wake-up later.
    constexpr Duration kShort = 200us;
    Duration least = 1h;
    for (int round = 0; round < 20; ++round) {
        const Instant start = runtime.clock().Now();
        Await(runtime.Delay(kShort));
        least = std::min(least, runtime.clock().Now() - start - kShort);
    }
    // A timer that rounds 200 us up to a whole millisecond would be 800 us late and fail.
    EXPECT_LT(least, 500us);
}

}  // namespace
}  // namespace Quorvalette::Testing
