#pragma once

#include "instrument/board/FirmataDevice.hpp"

namespace Quorvalette {

class Runtime;

/// Finds, opens and closes the co-processor, and passes on what the one of the moment reports. A
/// link that fails or is lost is looked for again by itself, a second apart; one that falls silent
/// is asked until it answers. Each outage is logged once.
class CoprocessorLink : public QObject {
    Q_OBJECT

public:
    /// Without a port name, the port is found by its USB id.
    CoprocessorLink(Runtime& runtime, SerialHost& serial, QString portName = {});

    /// Does nothing while a device exists.
    void StartArduino();
    void CloseArduino();

    /// Null unless the link is up.
    [[nodiscard]] FirmataDevice* Device() const;

signals:
    /// The firmware's reset has made its digital pins low outputs, or may have: the port was
    /// opened, the firmware started again, or it fell silent.
    void PinsReset();
    void DeviceReady();

    /// The device of the moment is no longer ready: it fell silent, or the link was lost.
    void Unreachable();

    /// Once an outage, as it begins.
    void DeviceConnectionFailed();

    void AnalogPinUpdated(int channel, int value);
    void DigitalPinUpdated(int pin, Quorvalette::PinState level);
    void I2cReplyEvent(const QByteArray& data);
    void PinStateReported(const Quorvalette::Firmata::PinStateReply& pin);

private:
    std::unique_ptr<SerialPort> OpenPort();
    void OnDeviceReady();
    void OnDeviceReset();
    void OnDeviceSilent();
    void OnDeviceConnectionFailed(const QString& message);
    void OnDeviceConnectionLost(const QString& message);
    void TryAgain();

    Runtime& runtime_;
    SerialHost& serial_;
    QString portName_;
    std::unique_ptr<FirmataDevice> device_;
    Timer retry_;
    bool outage_ = false;
};

}  // namespace Quorvalette
