#pragma once

#include <optional>

#include "simulator/SimulatedSerial.hpp"
#include "simulator/TrueTime.hpp"

namespace Quorvalette::Simulation {

/// A receiver that stands in a vineyard, at 33.005° S 68.875° W and 924.6 m, and says so once a
/// second while its port is open.
class SimulatedGps : public QObject {
public:
    SimulatedGps(Clock& clock, const QString& portName);

    [[nodiscard]] SerialLine& line() { return line_; }

    /// Whether it sees the sky.
    void SetFix(bool fix) { fix_ = fix; }

    /// Sends a recording instead, at the line's speed, and then nothing more. Lines that start
    /// with "#" are comments.
    void Play(const QByteArray& capture);

private:
    void ScheduleNext();
    void Transmit();
    [[nodiscard]] QByteArray Report() const;

    SerialLine line_;
    TrueTime time_;
    Timer next_;
    bool fix_ = true;
    std::optional<QByteArray> unplayed_;
};

}  // namespace Quorvalette::Simulation
