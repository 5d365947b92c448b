#pragma once

#include <QObject>

#include "platform/Usb.hpp"
#include "runtime/Runtime.hpp"
#include "simulator/Detector.hpp"

namespace Quorvalette::Simulation {

/// A USB bus with the spectrometer on it, which answers the real commands with real bytes.
class SimulatedSpectrometer : public QObject, public UsbHost {
    Q_OBJECT

public:
    /// What becomes of every reply.
    enum class Fault { None, Silent, ShortReply, Garbage };

    /// What a scan takes on top of its integration time.
    static constexpr Duration kReadoutTime = 2ms;

    SimulatedSpectrometer(Runtime& runtime, const Optics& optics, int deviceType)
        : runtime_(runtime), optics_(optics), detector_(deviceType) {}

    Task<QStringList> Find(quint16 vendorId, quint16 productId) override;
    Task<std::shared_ptr<UsbDevice>> Open(QString id) override;

    /// A device that was open when it was unplugged stays dead, and has to be opened again.
    void SetPlugged(bool plugged);
    [[nodiscard]] bool IsPlugged() const { return plugged_; }

    void SetFault(Fault fault) { fault_ = fault; }

signals:
    void Received(const QByteArray& frame);

private:
    class Pipes;

    Runtime& runtime_;
    const Optics& optics_;
    Detector detector_;
    std::weak_ptr<Pipes> open_;
    Fault fault_ = Fault::None;
    bool plugged_ = true;
};

}  // namespace Quorvalette::Simulation
