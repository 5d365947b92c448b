/*
 * Owns the device of the moment and brings the link back when it breaks. StartArduino opens the
 * port, connects the device's signals and then lets it begin; the handlers turn those signals into
 * the link's own. A failed or lost link goes through TryAgain, which replaces the device after a
 * second, while a silent or reset one is kept. The handlers share outage_, set by the first sign
 * of trouble and cleared only when a device is ready, so repeated failures in between are not
 * logged.
 */
#include "instrument/board/CoprocessorLink.hpp"

#include "runtime/Runtime.hpp"
#include "runtime/Trace.hpp"

namespace Quorvalette {
namespace {

constexpr auto kVendorId = "2341";
constexpr int kBaudRate = 1'152'000;
constexpr Duration kRetryInterval = 1s;

}  // namespace

CoprocessorLink::CoprocessorLink(Runtime& runtime, SerialHost& serial, QString portName)
    : runtime_(runtime), serial_(serial), portName_(std::move(portName)), retry_(runtime.clock()) {}

void CoprocessorLink::StartArduino() {
    if (device_) {
        return;
    }
    // After a failed opening device_ is null and a retry may be pending; left running, it would
    // drop the device opened here.
    retry_.Stop();
    try {
        device_ = std::make_unique<FirmataDevice>(runtime_.clock(), OpenPort());
    } catch (const Failure& failure) {
        OnDeviceConnectionFailed(failure.what());
        return;
    }
    using Link = CoprocessorLink;
    const FirmataDevice* device = device_.get();
    connect(device, &FirmataDevice::DeviceReady, this, &Link::OnDeviceReady);
    connect(device, &FirmataDevice::DeviceReset, this, &Link::OnDeviceReset);
    connect(device, &FirmataDevice::DeviceSilent, this, &Link::OnDeviceSilent);
    connect(device, &FirmataDevice::DeviceConnectionFailed, this, &Link::OnDeviceConnectionFailed);
    connect(device, &FirmataDevice::DeviceConnectionLost, this, &Link::OnDeviceConnectionLost);
    connect(device, &FirmataDevice::AnalogPinUpdated, this, &Link::AnalogPinUpdated);
    connect(device, &FirmataDevice::DigitalPinUpdated, this, &Link::DigitalPinUpdated);
    connect(device, &FirmataDevice::I2cReplyEvent, this, &Link::I2cReplyEvent);
    connect(device, &FirmataDevice::PinStateReported, this, &Link::PinStateReported);
    // Opening the port runs the firmware's reset, which lights the top lamp.
    emit PinsReset();
    // Begins last, so that nothing it signals is missed and PinsReset comes before any report.
    device_->Begin();
}

void CoprocessorLink::CloseArduino() {
    retry_.Stop();
    // Read before the reset, after which Device() is null in any case. Listeners of Unreachable
    // then already find no device.
    const bool wasReady = Device() != nullptr;
    device_.reset();
    if (wasReady) {
        emit Unreachable();
    }
}

// A device that is open but has not yet answered is withheld, so callers must check for null at
// each use.
FirmataDevice* CoprocessorLink::Device() const {
    return device_ && device_->IsReady() ? device_.get() : nullptr;
}

std::unique_ptr<SerialPort> CoprocessorLink::OpenPort() {
    QString portName = portName_;
    // A given port name skips the search. If several devices match, the last one listed is taken.
    for (const SerialDeviceInfo& candidate :
         portName.isEmpty() ? serial_.List() : std::vector<SerialDeviceInfo>{}) {
        if (candidate.id.contains(kVendorId)) {
            portName = candidate.portName;
        }
    }
    auto port = portName.isEmpty() ? nullptr : serial_.Open(portName, kBaudRate);
    // No matching port and a port that does not open end alike: StartArduino catches the failure
    // and a retry follows.
    if (!port) {
        throw Failure("No co-processor was found.");
    }
    return port;
}

void CoprocessorLink::OnDeviceReady() {
    if (std::exchange(outage_, false)) {
        qCDebug(TraceFirmata) << "The co-processor is back.";
    }
    emit DeviceReady();
}

/// The firmware forgot every pin, and its reset lit the top lamp. It is set up again once it has
/// answered afresh.
void CoprocessorLink::OnDeviceReset() {
    // A reset does not count as an outage, so it is neither logged nor retried.
    emit Unreachable();
    emit PinsReset();
}

/// It hangs, or has started again and blinks: either way its lamps are beyond reach.
void CoprocessorLink::OnDeviceSilent() {
    if (!std::exchange(outage_, true)) {
        runtime_.log().ExceptionLogging(
            "The co-processor fell silent. "
            "LattePandaArduino_DeviceConnectionLost");
    }
    emit Unreachable();
    emit PinsReset();
}

void CoprocessorLink::OnDeviceConnectionFailed(const QString& message) {
    // Also false when the outage began with a lost or silent link; the failed retries after it
    // then neither log nor emit.
    if (!std::exchange(outage_, true)) {
        runtime_.log().ExceptionLogging(message + " Arduino_DeviceConnectionFailed");
        emit DeviceConnectionFailed();
    }
    TryAgain();
}

void CoprocessorLink::OnDeviceConnectionLost(const QString& message) {
    if (!std::exchange(outage_, true)) {
        runtime_.log().ExceptionLogging(message + " LattePandaArduino_DeviceConnectionLost");
    }
    emit Unreachable();
    TryAgain();
}

/// Later, since the port must not go inside one of its own signals.
void CoprocessorLink::TryAgain() {
    retry_.Start(kRetryInterval, [this] {
        // The old device must go first, since StartArduino does nothing while one exists.
        device_.reset();
        StartArduino();
    });
}

}  // namespace Quorvalette
