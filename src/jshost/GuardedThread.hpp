#pragma once

#include <functional>
#include <memory>

namespace ScriptHost {

/// A thread of its own for work that may overflow its stack, as a script does when a built-in
/// recurses without a check of its own: the overflow ends only the work, not the program.
class GuardedThread {
public:
    GuardedThread();
    ~GuardedThread();
    GuardedThread(const GuardedThread&) = delete;
    GuardedThread& operator=(const GuardedThread&) = delete;

    /// Runs `work` on the thread and waits for it. False when it overflowed the stack: the
    /// thread is then given up for good, with everything that it held, and runs nothing more.
    bool Run(const std::function<void()>& work);

    /// Whether an overflow has given the thread up.
    [[nodiscard]] bool GivenUp() const;

private:
    struct Shared;
    Shared* shared_;  ///< Outlives this object once the thread is given up.
};

}  // namespace ScriptHost
