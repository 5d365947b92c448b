/*
 * Moves time from one due timer to the next, and lets all work that is ready at one instant finish
 * before time moves on.
 */
#include "runtime/VirtualClock.hpp"

#include <QCoreApplication>

#include <algorithm>

namespace Quorvalette {

void VirtualClock::Settle() {
    do {
        while (dispatcher_.RunNext()) {
        }
        QCoreApplication::processEvents();
        // processEvents leaves deferred deletions alone, so they are sent separately.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    } while (dispatcher_.RunNext() || FireNextDue());
}

void VirtualClock::Advance(Duration duration) {
    AdvanceUntil([] { return false; }, duration);
}

bool VirtualClock::AdvanceUntil(const std::function<bool()>& done, Duration limit) {
    const Instant end = now_ + limit;
    // done is asked before the limit, so a condition that comes true exactly at the end still
    // counts.
    for (Settle(); !done(); Settle()) {
        if (now_ >= end) {
            return false;
        }
        now_ = std::min(NextDue().value_or(end), end);
    }
    return true;
}

QDateTime VirtualClock::SystemUtc() const {
    return start_.addMSecs(std::chrono::floor<std::chrono::milliseconds>(now_ - kOrigin).count());
}

}  // namespace Quorvalette
