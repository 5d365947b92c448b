#pragma once

#include <QPointer>

#include "platform/Serial.hpp"

namespace Quorvalette::Simulation {

/// The device's end of a serial cable.
class SerialLine : public QObject {
    Q_OBJECT

public:
    SerialLine(SerialDeviceInfo info, int baudRate) : info_(std::move(info)), baudRate_(baudRate) {}

    [[nodiscard]] const SerialDeviceInfo& Info() const { return info_; }

    /// The host's end. Throws Failure at the wrong speed, and while the port is open or locked.
    std::unique_ptr<SerialPort> Open(int baudRate);
    [[nodiscard]] bool IsOpen() const { return !port_.isNull(); }

    /// The host receives the bytes inside this call; they are lost while its end is closed.
    void Send(const QByteArray& bytes);

    /// Pulling the cable loses an open port for good.
    void SetPlugged(bool plugged);
    [[nodiscard]] bool IsPlugged() const { return plugged_; }

    /// As when another program holds the port.
    void SetLocked(bool locked) { locked_ = locked; }

signals:
    void Opened();
    void Written(const QByteArray& bytes);

private:
    class HostEnd;

    SerialDeviceInfo info_;
    int baudRate_;
    QPointer<SerialPort> port_;
    bool plugged_ = true;
    bool locked_ = false;
};

/// The board's serial ports: one for each attached line that is plugged in.
class SimulatedSerialHost final : public SerialHost {
public:
    void Attach(SerialLine& line) { lines_.push_back(&line); }

    std::vector<SerialDeviceInfo> List() override;
    std::unique_ptr<SerialPort> Open(const QString& portName, int baudRate) override;

private:
    std::vector<SerialLine*> lines_;
};

}  // namespace Quorvalette::Simulation
