#include "instrument/board/CoprocessorLink.hpp"

#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

constexpr auto kVendorId = "2341";
constexpr int kBaudRate = 1'152'000;

}  // namespace

void CoprocessorLink::StartArduino() {
    if (device_) {
        return;
    }
    try {
        device_ = std::make_unique<FirmataDevice>(runtime_.clock(), OpenPort());
    } catch (const Failure& failure) {
        OnDeviceConnectionFailed(failure.what());
        return;
    }
    using Link = CoprocessorLink;
    const FirmataDevice* device = device_.get();
    connect(device, &FirmataDevice::DeviceReady, this, &Link::DeviceReady);
    connect(device, &FirmataDevice::DeviceConnectionFailed, this, &Link::OnDeviceConnectionFailed);
    connect(device, &FirmataDevice::DeviceConnectionLost, this, &Link::OnDeviceConnectionLost);
    connect(device, &FirmataDevice::AnalogPinUpdated, this, &Link::AnalogPinUpdated);
    connect(device, &FirmataDevice::DigitalPinUpdated, this, &Link::DigitalPinUpdated);
    connect(device, &FirmataDevice::I2cReplyEvent, this, &Link::I2cReplyEvent);
    device_->Begin();
}

FirmataDevice* CoprocessorLink::Device() const {
    return device_ && device_->IsReady() ? device_.get() : nullptr;
}

std::unique_ptr<SerialPort> CoprocessorLink::OpenPort() {
    QString portName;
    for (const SerialDeviceInfo& candidate : serial_.List()) {
        if (candidate.id.contains(kVendorId)) {
            portName = candidate.portName;
        }
    }
    auto port = portName.isEmpty() ? nullptr : serial_.Open(portName, kBaudRate);
    if (!port) {
        throw Failure("No co-processor was found.");
    }
    return port;
}

void CoprocessorLink::OnDeviceConnectionFailed(const QString& message) {
    runtime_.log().ExceptionLogging(message + " Arduino_DeviceConnectionFailed");
    emit DeviceConnectionFailed();
}

void CoprocessorLink::OnDeviceConnectionLost(const QString& message) {
    runtime_.log().ExceptionLogging(message + " LattePandaArduino_DeviceConnectionLost");
}

}  // namespace Quorvalette
