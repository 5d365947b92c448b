#include "platform/linux/LinuxSerial.hpp"

#include <unistd.h>

#include <QFile>
#include <QMetaEnum>
#include <QSerialPort>
#include <QSerialPortInfo>

#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

// Our messages are a few bytes each: a device that lets this much pile up has stopped listening.
constexpr qint64 kLargestBacklog = 64 << 10;

class LinuxSerialPort final : public SerialPort {
public:
    LinuxSerialPort(const QString& portName, int baudRate) : port_(portName) {
        port_.setBaudRate(baudRate);
        if (!port_.open(QIODevice::ReadWrite)) {
            throw Failure(QString("Cannot open %1: %2").arg(portName, port_.errorString()));
        }
        connect(&port_, &QSerialPort::readyRead, this, [this] { emit Received(port_.readAll()); });
        connect(&port_, &QSerialPort::errorOccurred, this, &LinuxSerialPort::OnError);
    }

    ~LinuxSerialPort() override { port_.disconnect(this); }

    void Write(const QByteArray& bytes) override {
        if (port_.bytesToWrite() > kLargestBacklog) {
            Lose("The device takes no more data.");
        }
        if (!lossMessage_.isEmpty()) {
            throw Failure(lossMessage_);
        }
        if (const qsizetype taken = WriteAtOnce(bytes); taken < bytes.size()) {
            port_.write(bytes.sliced(taken));
        }
    }

private:
    /// The last command before the program ends, lamps off, gets no turn of the event loop. Qt's
    /// own flush() will not do: it takes a device that is busy for a moment for one that is gone.
    qsizetype WriteAtOnce(const QByteArray& bytes) {
        if (port_.bytesToWrite() > 0) {
            return 0;
        }
        return std::max<qsizetype>(write(port_.handle(), bytes.data(), bytes.size()), 0);
    }

    void OnError(QSerialPort::SerialPortError error) {
        switch (error) {
            case QSerialPort::NoError:
                break;
            case QSerialPort::ResourceError:
            case QSerialPort::ReadError:
            case QSerialPort::WriteError:
                Lose(port_.errorString());
                break;
            default:
                emit ErrorReceived(QMetaEnum::fromType<decltype(error)>().valueToKey(error));
        }
    }

    void Lose(const QString& reason) {
        if (!lossMessage_.isEmpty()) {
            return;
        }
        lossMessage_ = QString("The port %1 is lost: %2").arg(port_.portName(), reason);
        // Later, since this may be deep inside the port's own reading or writing.
        QMetaObject::invokeMethod(
            this,
            [this] {
                port_.close();
                emit Lost(lossMessage_);
            },
            Qt::QueuedConnection);
    }

    QSerialPort port_;
    QString lossMessage_;
};

QString UsbId(const QSerialPortInfo& port) {
    if (!port.hasVendorIdentifier()) {
        return {};
    }
    return QString::asprintf("USB VID_%04X PID_%04X", port.vendorIdentifier(),
                             port.productIdentifier());
}

}  // namespace

std::vector<SerialDeviceInfo> LinuxSerialHost::List() {
    std::vector<SerialDeviceInfo> devices;
    for (const QSerialPortInfo& port : QSerialPortInfo::availablePorts()) {
        devices.push_back({port.systemLocation(), UsbId(port)});
    }
    return devices;
}

std::unique_ptr<SerialPort> LinuxSerialHost::Open(const QString& portName, int baudRate) {
    if (!QFile::exists(portName)) {
        return nullptr;
    }
    return std::make_unique<LinuxSerialPort>(portName, baudRate);
}

}  // namespace Quorvalette
