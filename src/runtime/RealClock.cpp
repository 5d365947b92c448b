#include "runtime/RealClock.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

// The clock that keeps counting while the board sleeps, for Now() and the alarm alike.
constexpr clockid_t kClock = CLOCK_BOOTTIME;

timespec TimeOf(Instant instant) {
    const auto since = instant.time_since_epoch();
    const auto seconds = std::chrono::floor<std::chrono::seconds>(since);
    return {.tv_sec = static_cast<time_t>(seconds.count()),
            .tv_nsec = static_cast<long>((since - seconds).count())};
}

[[noreturn]] void Refused(const char* what) {
    throw Failure(QString("The clock's alarm cannot %1: %2").arg(what, std::strerror(errno)));
}

}  // namespace

RealClock::RealClock(Dispatcher& dispatcher)
    : Clock(dispatcher), alarm_(timerfd_create(kClock, TFD_NONBLOCK | TFD_CLOEXEC)) {
    if (alarm_ < 0) {
        Refused("be made");
    }
    SetTimeZone(QTimeZone::systemTimeZone());
    ringing_ = std::make_unique<QSocketNotifier>(alarm_, QSocketNotifier::Read);
    QObject::connect(ringing_.get(), &QSocketNotifier::activated, [this] { Ring(); });
}

RealClock::~RealClock() {
    ringing_.reset();
    close(alarm_);
}

Instant RealClock::Now() const {
    timespec now{};
    clock_gettime(kClock, &now);
    return Instant(std::chrono::seconds(now.tv_sec) + Duration(now.tv_nsec));
}

itimerspec RealClock::AlarmSetting(Instant due) {
    // A setting of zero would take the alarm down, and a moment gone by rings at once.
    return {.it_interval = {}, .it_value = TimeOf(std::max(due, Instant(Duration(1))))};
}

std::optional<Duration> RealClock::AlarmIn() const {
    itimerspec left{};
    if (timerfd_gettime(alarm_, &left) != 0) {
        Refused("be read");
    }
    if (left.it_value.tv_sec == 0 && left.it_value.tv_nsec == 0) {
        return std::nullopt;
    }
    return std::chrono::seconds(left.it_value.tv_sec) + Duration(left.it_value.tv_nsec);
}

void RealClock::ScheduleChanged() {
    if (const auto due = NextDue()) {
        const itimerspec setting = AlarmSetting(*due);
        if (timerfd_settime(alarm_, TFD_TIMER_ABSTIME, &setting, nullptr) != 0) {
            Refused("be set");
        }
    }
}

void RealClock::Ring() {
    std::uint64_t rings = 0;
    // Nothing to read when the alarm was set anew since it rang; the timers tell what is due.
    [[maybe_unused]] const auto read = ::read(alarm_, &rings, sizeof rings);
    FireNextDue();
    ScheduleChanged();
}

}  // namespace Quorvalette
