#include "instrument/board/FirmataDevice.hpp"

#include "instrument/board/Pins.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

using Firmata::kPinsPerPort;

// After power-up the firmware is deaf for some seconds, while it blinks its version.
constexpr Duration kQueryInterval = 1s;
constexpr int kMostQueries = 10;

}  // namespace

FirmataDevice::FirmataDevice(Clock& clock, std::unique_ptr<SerialPort> port)
    : port_(std::move(port)), nextQuery_(clock) {
    connect(port_.get(), &SerialPort::Received, this, &FirmataDevice::Receive);
    connect(port_.get(), &SerialPort::Lost, this, &FirmataDevice::GoDown);
}

void FirmataDevice::Begin() {
    if (queriesSent_++ == kMostQueries) {
        GoDown("The firmware does not answer.");
        return;
    }
    nextQuery_.Start(kQueryInterval, [this] { Begin(); });
    Send(Firmata::IdentityQueries());
}

void FirmataDevice::SetPinMode(int pin, Firmata::PinMode mode) {
    const int port = pin / kPinsPerPort;
    const bool input = mode == Firmata::PinMode::Input;
    inputs_.at(port).set(pin % kPinsPerPort, input);
    Send(Firmata::SetPinMode(pin, mode));
    if (input) {
        Send(Firmata::ReportPort(port));
    }
}

void FirmataDevice::DigitalWrite(int pin, PinState level) {
    const int port = pin / kPinsPerPort;
    const Port& levels = outputLevels_.at(port).set(pin % kPinsPerPort, level == PinState::High);
    Send(Firmata::WritePort(port, static_cast<quint8>(levels.to_ulong())));
}

void FirmataDevice::EnableI2c() {
    Send(Firmata::I2cConfig());
}

void FirmataDevice::I2cWrite(quint8 address, const QByteArray& data) {
    Send(Firmata::I2cWrite(address, data));
}

void FirmataDevice::I2cRead(quint8 address, int count) {
    Send(Firmata::I2cRead(address, count));
}

void FirmataDevice::Send(const QByteArray& bytes) {
    if (state_ == State::Down) {
        return;
    }
    try {
        port_->Write(bytes);
    } catch (const Failure& failure) {
        GoDown(failure.what());
    }
}

void FirmataDevice::GoDown(const QString& message) {
    nextQuery_.Stop();
    const State before = std::exchange(state_, State::Down);
    if (before == State::Opening) {
        emit DeviceConnectionFailed(message);
    } else if (before == State::Ready) {
        emit DeviceConnectionLost(message);
    }
}

void FirmataDevice::Receive(const QByteArray& bytes) {
    for (const char byte : bytes) {
        const auto message = parser_.Push(static_cast<quint8>(byte));
        if (message && state_ == State::Opening) {
            Identify(*message);
        } else if (message && state_ == State::Ready) {
            Report(*message);
        }
    }
}

void FirmataDevice::Identify(const Firmata::Message& message) {
    if (const auto* capabilities = std::get_if<Firmata::Capabilities>(&message)) {
        digitalPins_ = capabilities->digitalPins;
    } else if (const auto* mapping = std::get_if<Firmata::AnalogMapping>(&message)) {
        analogPins_ = mapping->analogPins;
    } else if (std::holds_alternative<Firmata::Version>(message)) {
        versionKnown_ = true;
    }
    // An answer that lacks pins of ours was damaged on its way; the next query brings a new one.
    if (versionKnown_ && std::ssize(digitalPins_) > Pins::kCooling &&
        std::ssize(analogPins_) > Pins::kBattery) {
        nextQuery_.Stop();
        state_ = State::Ready;
        emit DeviceReady();
    }
}

void FirmataDevice::Report(const Firmata::Message& message) {
    if (const auto* analog = std::get_if<Firmata::AnalogReport>(&message)) {
        emit AnalogPinUpdated(analog->channel, analog->value);
    } else if (const auto* digital = std::get_if<Firmata::PortReport>(&message)) {
        ReportChanges(*digital);
    } else if (const auto* reply = std::get_if<Firmata::I2cReply>(&message)) {
        emit I2cReplyEvent(reply->data);
    }
}

void FirmataDevice::ReportChanges(const Firmata::PortReport& report) {
    const Port levels = report.levels;
    const Port before = std::exchange(inputLevels_.at(report.port), levels);
    const Port changed = (before ^ levels) & inputs_.at(report.port);
    for (int bit = 0; bit < kPinsPerPort; ++bit) {
        if (changed[bit]) {
            emit DigitalPinUpdated(report.port * kPinsPerPort + bit,
                                   levels[bit] ? PinState::High : PinState::Low);
        }
    }
}

}  // namespace Quorvalette
