/*
 * Passes time for a test in one of two ways: a virtual clock advances itself until the condition
 * holds, otherwise the Qt event loop runs in real time. Logged failures are gathered, and
 * unhandled ones fail the test.
 */
#include "support/RuntimeTest.hpp"

#include <QCoreApplication>

#include "runtime/VirtualClock.hpp"

namespace Quorvalette::Testing {

RuntimeTest::RuntimeTest(const std::optional<VirtualTime>& time) : runtime(folder.path(), time) {
    QObject::connect(&runtime.log(), &FailureLog::Logged,
                     [this](const QString& place) { logged.append(place); });
    QObject::connect(&runtime.log(), &FailureLog::Unhandled, [](const QString& message) {
        ADD_FAILURE() << "Unhandled failure: " << message.toStdString();
    });
}

void RuntimeTest::Advance(Duration duration) {
    AdvanceUntil([] { return false; }, duration);
}

bool RuntimeTest::AdvanceUntil(const std::function<bool()>& done, Duration limit) {
    if (VirtualClock* clock = runtime.virtualClock()) {
        return clock->AdvanceUntil(done, limit);
    }
    Timer deadline(runtime.clock());
    // Only IsPending() matters, hence the empty callback. Real waits are capped at 60 s, so the
    // default limit of 10 minutes becomes one.
    deadline.Start(std::min<Duration>(limit, 60s), [] {});
    // What another process reports may change between two looks, so the answer is the last look.
    bool reached = done();
    while (!reached && deadline.IsPending()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        reached = done();
    }
    return reached;
}

}  // namespace Quorvalette::Testing
