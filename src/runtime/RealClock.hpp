#pragma once

#include <sys/timerfd.h>

#include <QSocketNotifier>

#include <memory>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// The board's own time. One alarm on the kernel's clock wakes the event loop at the earliest
/// deadline, to the nanosecond that it asks for.
class RealClock final : public Clock {
public:
    explicit RealClock(Dispatcher& dispatcher);
    ~RealClock() override;
    Q_DISABLE_COPY_MOVE(RealClock)

    [[nodiscard]] Instant Now() const override;

    /// The alarm's setting for a deadline: that very moment on the clock of Now(), once.
    [[nodiscard]] static itimerspec AlarmSetting(Instant due);

    /// How long until the alarm goes off, as the kernel holds it; none when it is not set.
    [[nodiscard]] std::optional<Duration> AlarmIn() const;

private:
    [[nodiscard]] QDateTime SystemUtc() const override { return QDateTime::currentDateTimeUtc(); }
    void ScheduleChanged() override;
    void Ring();

    int alarm_;
    std::unique_ptr<QSocketNotifier> ringing_;
};

}  // namespace Quorvalette
