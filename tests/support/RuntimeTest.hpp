#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "runtime/Runtime.hpp"
#include "support/Paths.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {

/// A runtime on the virtual clock over an empty local folder. An unhandled failure fails the test.
///
/// Waiting procedures unwind in TearDown(), so an object that may still have one at the end of the
/// test belongs in the fixture, not in the test's body.
class RuntimeTest : public testing::Test {
protected:
    explicit RuntimeTest(const std::optional<VirtualTime>& time = VirtualTime{});
    void TearDown() override { runtime.ShutDown(); }

    void Advance(Duration duration);

    /// Lets time pass until `done` holds; tells whether it did within `limit`.
    bool AdvanceUntil(const std::function<bool()>& done, Duration limit = 10min);

    /// Lets time pass until the task ends; returns its result or throws its failure.
    template <typename T>
    T Await(Task<T> task) {
        if (!AdvanceUntil([&] { return task.isReady(); })) {
            throw std::logic_error("The task never ended.");
        }
        return task.operator co_await().await_resume();
    }

    QTemporaryDir folder;
    Runtime runtime;

    /// The place text of every failure logged so far.
    QStringList logged;
};

/// The same on the real clock with real threads, for tests against real drivers and servers.
class RealTimeTest : public RuntimeTest {
protected:
    RealTimeTest() : RuntimeTest(std::nullopt) {}
};

}  // namespace Quorvalette::Testing
