#pragma once

#include <vector>

#include "runtime/Runtime.hpp"

namespace Quorvalette {

/// Lets procedures wait for a change of state without polling. Whoever changes the state calls
/// NotifyAll(), and each waiter tests again.
class Condition {
public:
    using Test = std::function<bool()>;

    explicit Condition(Runtime& runtime) : runtime_(runtime) {}

    void NotifyAll();

    Task<> Until(Test holds);

    /// False when the test still fails after `limit`.
    Task<bool> Until(Test holds, Duration limit);

private:
    Wakeup Enlist();

    Runtime& runtime_;
    std::vector<Wakeup> waiters_;
};

}  // namespace Quorvalette
