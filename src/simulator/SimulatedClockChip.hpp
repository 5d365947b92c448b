#pragma once

#include <QByteArray>

#include "simulator/TrueTime.hpp"

namespace Quorvalette::Simulation {

/// The real-time clock on the I2C bus: seven decimal-coded registers behind a register pointer.
class SimulatedClockChip {
public:
    static constexpr int kAddress = 0x52;

    explicit SimulatedClockChip(const Clock& clock) : time_(clock) {}

    /// The first byte sets the pointer; the others fill the registers from there.
    void Write(const QByteArray& bytes);
    QByteArray Read(qsizetype count);

    [[nodiscard]] QDateTime Time() const { return time_.Now(); }
    void SetTime(const QDateTime& time) { time_.Set(time); }

private:
    [[nodiscard]] QByteArray Registers() const;

    TrueTime time_;
    qsizetype pointer_ = 0;
};

}  // namespace Quorvalette::Simulation
