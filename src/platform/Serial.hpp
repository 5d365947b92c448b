#pragma once

#include <QByteArray>
#include <QObject>

#include <memory>
#include <vector>

namespace Quorvalette {

/// An open port: 8 data bits, no parity, one stop bit, no handshake. It closes when it is
/// destroyed, which must not happen inside one of its own signals.
class SerialPort : public QObject {
    Q_OBJECT

public:
    /// Throws Failure when the port is lost.
    virtual void Write(const QByteArray& bytes) = 0;

signals:
    void Received(const QByteArray& bytes);

    /// Some bytes may be wrong or missing, but the port goes on.
    void ErrorReceived(const QString& kind);

    /// The port is gone for good.
    void Lost(const QString& message);
};

struct SerialDeviceInfo {
    /// What Open() takes, such as "/dev/ttyACM0".
    QString portName;

    /// "USB VID_2341 PID_8036" for a port on USB, otherwise empty.
    QString id;
};

class SerialHost {
public:
    virtual ~SerialHost() = default;

    virtual std::vector<SerialDeviceInfo> List() = 0;

    /// Null when there is no such port; throws Failure when there is one and it does not open.
    virtual std::unique_ptr<SerialPort> Open(const QString& portName, int baudRate) = 0;
};

}  // namespace Quorvalette
