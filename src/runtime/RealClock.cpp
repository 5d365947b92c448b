#include "runtime/RealClock.hpp"

#include <algorithm>
#include <ctime>

namespace Quorvalette {

RealClock::RealClock(Dispatcher& dispatcher) : Clock(dispatcher) {
    SetTimeZone(QTimeZone::systemTimeZone());
    alarm_.setSingleShot(true);
    alarm_.setTimerType(Qt::PreciseTimer);
    alarm_.callOnTimeout([this] {
        FireNextDue();
        ScheduleChanged();
    });
}

Instant RealClock::Now() const {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return Instant(std::chrono::seconds(now.tv_sec) + Duration(now.tv_nsec));
}

void RealClock::ScheduleChanged() {
    if (const auto due = NextDue()) {
        const auto wait = std::clamp<Duration>(*due - Now(), 0s, 1h);
        alarm_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
    }
}

}  // namespace Quorvalette
