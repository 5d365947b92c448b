#pragma once

#include <QObject>

#include "runtime/Runtime.hpp"

namespace Quorvalette {

/// Waits for the next emission of a Qt signal; false when `limit` passes first.
template <typename Sender, typename Signal>
Task<bool> AwaitSignal(Runtime* runtime, const Sender* sender, Signal signal, Duration limit) {
    Wakeup wakeup(runtime->dispatcher());
    bool emitted = false;
    const QObject connectionScope;
    QObject::connect(sender, signal, &connectionScope, [&] {
        emitted = true;
        wakeup.Signal();
    });
    Timer deadline(runtime->clock());
    deadline.Start(limit, [&] { wakeup.Signal(); });
    co_await wakeup;
    co_return emitted;
}

}  // namespace Quorvalette
