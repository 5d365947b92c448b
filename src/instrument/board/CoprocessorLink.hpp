#pragma once

#include "instrument/board/FirmataDevice.hpp"

namespace Quorvalette {

class Runtime;

/// Finds, opens and closes the co-processor, and passes on what the one of the moment reports. A
/// link that failed or was lost stays down until it is closed and started again.
class CoprocessorLink : public QObject {
    Q_OBJECT

public:
    CoprocessorLink(Runtime& runtime, SerialHost& serial) : runtime_(runtime), serial_(serial) {}

    /// Does nothing while a device exists.
    void StartArduino();
    void CloseArduino() { device_.reset(); }

    /// Null unless the link is up.
    [[nodiscard]] FirmataDevice* Device() const;

signals:
    void DeviceReady();
    void DeviceConnectionFailed();

    void AnalogPinUpdated(int channel, int value);
    void DigitalPinUpdated(int pin, Quorvalette::PinState level);
    void I2cReplyEvent(const QByteArray& data);

private:
    std::unique_ptr<SerialPort> OpenPort();
    void OnDeviceConnectionFailed(const QString& message);
    void OnDeviceConnectionLost(const QString& message);

    Runtime& runtime_;
    SerialHost& serial_;
    std::unique_ptr<FirmataDevice> device_;
};

}  // namespace Quorvalette
