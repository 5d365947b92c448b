#pragma once

#include <QTimer>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// The board's own time. Its timers fire from Qt's event loop.
class RealClock final : public Clock {
public:
    explicit RealClock(Dispatcher& dispatcher);

    [[nodiscard]] Instant Now() const override;

private:
    [[nodiscard]] QDateTime SystemUtc() const override { return QDateTime::currentDateTimeUtc(); }
    void ScheduleChanged() override;

    QTimer alarm_;
};

}  // namespace Quorvalette
