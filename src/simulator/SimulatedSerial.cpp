/*
 * Joins a simulated device to the host by signals: what the host writes comes out of the line as
 * Written, and what the device sends comes out of the host's port as Received. The line only
 * watches the port, which belongs to whoever opened it, so destroying the port closes the line.
 */
#include "simulator/SimulatedSerial.hpp"

#include "runtime/Failure.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr auto kPulled = "The device was disconnected.";

}  // namespace

class SerialLine::HostEnd final : public SerialPort {
public:
    explicit HostEnd(SerialLine& line) : line_(line) {}

    void Write(const QByteArray& bytes) override {
        // Once the cable was pulled, this end stays dead, even if the line has been opened anew.
        if (line_.port_ != this) {
            throw Failure(kPulled);
        }
        emit line_.Written(bytes);
    }

private:
    SerialLine& line_;
};

std::unique_ptr<SerialPort> SerialLine::Open(int baudRate) {
    if (locked_ || IsOpen() || baudRate != baudRate_) {
        throw Failure(QString("Cannot open %1 at %2 baud.").arg(info_.portName).arg(baudRate));
    }
    auto port = std::make_unique<HostEnd>(*this);
    // Set before Opened, whose slots may ask IsOpen(). The caller does not hold the port yet, so
    // bytes sent from such a slot would find no listener.
    port_ = port.get();
    emit Opened();
    return port;
}

void SerialLine::Send(const QByteArray& bytes) {
    if (port_ && !bytes.isEmpty()) {
        emit port_->Received(bytes);
    }
}

void SerialLine::SetPlugged(bool plugged) {
    plugged_ = plugged;
    if (!plugged && port_) {
        // Clears port_ first, so that slots of Lost find the line closed.
        emit std::exchange(port_, nullptr)->Lost(kPulled);
    }
}

std::vector<SerialDeviceInfo> SimulatedSerialHost::List() {
    std::vector<SerialDeviceInfo> devices;
    for (const SerialLine* line : lines_) {
        if (line->IsPlugged()) {
            devices.push_back(line->Info());
        }
    }
    return devices;
}

std::unique_ptr<SerialPort> SimulatedSerialHost::Open(const QString& portName, int baudRate) {
    for (SerialLine* line : lines_) {
        if (line->IsPlugged() && line->Info().portName == portName) {
            return line->Open(baudRate);
        }
    }
    return nullptr;
}

}  // namespace Quorvalette::Simulation
