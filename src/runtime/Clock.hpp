#pragma once

#include <QDateTime>
#include <QTimeZone>

#include <chrono>
#include <map>
#include <optional>

#include "runtime/Dispatcher.hpp"

namespace Quorvalette {

using namespace std::chrono_literals;

using Duration = std::chrono::nanoseconds;

/// A moment on the monotonic clock, which keeps counting while the board sleeps.
using Instant = std::chrono::time_point<std::chrono::steady_clock, Duration>;

/// The only source of time. Intervals use Now(); only stamps use the wall time.
class Clock {
public:
    explicit Clock(Dispatcher& dispatcher) : dispatcher_(dispatcher) {}
    virtual ~Clock() = default;
    Q_DISABLE_COPY_MOVE(Clock)

    [[nodiscard]] virtual Instant Now() const = 0;
    [[nodiscard]] QDateTime UtcNow() const { return SystemUtc().addMSecs(wallOffsetMs_); }
    [[nodiscard]] QDateTime LocalNow() const { return UtcNow().toTimeZone(zone_); }

    [[nodiscard]] const QTimeZone& TimeZone() const { return zone_; }
    void SetTimeZone(const QTimeZone& zone) { zone_ = zone; }

    /// Moves this program's wall time and leaves the host's alone.
    void ShiftWallTimeTo(const QDateTime& time) { wallOffsetMs_ = SystemUtc().msecsTo(time); }

    /// A negative duration counts as none.
    Task<> Delay(Duration duration);

protected:
    [[nodiscard]] virtual QDateTime SystemUtc() const = 0;
    virtual void ScheduleChanged() {}

    [[nodiscard]] std::optional<Instant> NextDue() const;

    /// Runs the earliest timer if its time has come.
    bool FireNextDue();

    Dispatcher& dispatcher_;

private:
    friend class Timer;
    using Slot = std::pair<Instant, std::uint64_t>;

    std::map<Slot, std::function<void()>> timers_;
    std::uint64_t lastTimer_ = 0;
    QTimeZone zone_ = QTimeZone::utc();
    qint64 wallOffsetMs_ = 0;
};

/// Runs one action after a delay, unless it is stopped or destroyed first. Starting it again
/// replaces the pending action, which makes it a debounce.
class Timer {
public:
    explicit Timer(Clock& clock) : clock_(clock) {}
    ~Timer() { Stop(); }
    Q_DISABLE_COPY_MOVE(Timer)

    void Start(Duration delay, std::function<void()> action);
    void Stop();

    /// Runs the pending action now, if there is one.
    void Flush();

    [[nodiscard]] bool IsPending() const { return clock_.timers_.contains(slot_); }

private:
    Clock& clock_;
    Clock::Slot slot_;
};

}  // namespace Quorvalette
