#pragma once

#include <QObject>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// Turns the symbol of the measure button red for a third of the time while a live reading runs.
class Blinker : public QObject {
    Q_OBJECT

public:
    explicit Blinker(Clock& clock) : timer_(clock) {}

    void BlinkWhileReading() { Turn(false); }

    void Stop() {
        Turn(false);
        timer_.Stop();
    }

    [[nodiscard]] bool IsRed() const { return red_; }

signals:
    void Changed();

private:
    void Turn(bool red) {
        red_ = red;
        timer_.Start(red ? 300ms : 600ms, [this] { Turn(!red_); });
        emit Changed();
    }

    Timer timer_;
    bool red_ = false;
};

}  // namespace Quorvalette
