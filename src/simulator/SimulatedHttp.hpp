#pragma once

#include <QByteArrayList>

#include "platform/Http.hpp"

namespace Quorvalette::Simulation {

/// A web service that accepts every request and keeps the latest ones. Nothing leaves the machine.
class SimulatedHttp final : public Http {
public:
    enum class Fault { None, Unreachable, Silent, ErrorStatus };

    explicit SimulatedHttp(Clock& clock) : clock_(clock) {}

    Task<QByteArray> Get(QByteArray url, Duration limit) override;

    void SetFault(Fault fault) { fault_ = fault; }

    /// The addresses that reached the service, oldest first.
    [[nodiscard]] const QByteArrayList& Requests() const { return requests_; }

private:
    Clock& clock_;
    Fault fault_ = Fault::None;
    QByteArrayList requests_;
};

}  // namespace Quorvalette::Simulation
