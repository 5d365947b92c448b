/*
 * Serves a time of its own through the Udp interface, with the waits on the program's clock and a
 * choice of faults.
 */
#pragma once

#include "platform/Udp.hpp"
#include "simulator/TrueTime.hpp"

namespace Quorvalette::Simulation {

/// Answers network-time requests under any host name. Nothing leaves the machine.
class SimulatedTimeServer final : public Udp {
public:
    enum class Fault { None, Silent, ShortReply, ZeroTime };

    explicit SimulatedTimeServer(Clock& clock) : clock_(clock), time_(clock) {}

    Task<QByteArray> Exchange(QString host, quint16 port, QByteArray request,
                              Duration limit) override;

    void SetTime(const QDateTime& time) { time_.Set(time); }
    void SetFault(Fault fault) { fault_ = fault; }

private:
    Clock& clock_;
    // Kept apart from clock_, so that a client correcting the program's time does not shift the
    // time it is corrected to.
    TrueTime time_;
    Fault fault_ = Fault::None;
};

}  // namespace Quorvalette::Simulation
