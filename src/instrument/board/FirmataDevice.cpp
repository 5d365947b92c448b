#include "instrument/board/FirmataDevice.hpp"

#include "instrument/board/Pins.hpp"
#include "runtime/Failure.hpp"
#include "runtime/Trace.hpp"

namespace Quorvalette {
namespace {

using Firmata::kPinsPerPort;

// After power-up the firmware is deaf for some seconds, while it blinks its version.
constexpr Duration kQueryInterval = 1s;
constexpr int kMostQueries = 10;

// Reports come every 19 ms once the set-up has asked for them, which takes under a second.
constexpr Duration kLongestSilence = 100ms;
constexpr Duration kFirstReportWithin = 1s;

// A silence noticed late says only that this thread was busy: the reports may lie unread in the
// port. Once the thread takes its input again they come at once, or within a report period or two.
constexpr Duration kLateBy = 20ms;
constexpr Duration kUnreadReportsWithin = 50ms;

QString ModeName(Firmata::PinMode mode) {
    switch (mode) {
        case Firmata::PinMode::Input:
            return "input";
        case Firmata::PinMode::Output:
            return "output";
        case Firmata::PinMode::Analog:
            return "analog";
        case Firmata::PinMode::I2c:
            return "I2C";
        case Firmata::PinMode::Ignored:
            return "ignored";
    }
    return {};
}

}  // namespace

FirmataDevice::FirmataDevice(Clock& clock, std::unique_ptr<SerialPort> port)
    : clock_(clock),
      port_(std::move(port)),
      nextQuery_(clock),
      lateAnswers_(clock),
      silence_(clock) {
    connect(port_.get(), &SerialPort::Received, this, &FirmataDevice::Receive);
    connect(port_.get(), &SerialPort::Lost, this, &FirmataDevice::GoDown);
}

void FirmataDevice::Begin() {
    if (queriesSent_++ == kMostQueries) {
        GoDown("The firmware does not answer.");
        return;
    }
    nextQuery_.Start(kQueryInterval, [this] { Begin(); });
    Send(Firmata::IdentityQueries(), "version, capabilities and analog mapping?");
}

void FirmataDevice::SetPinMode(int pin, Firmata::PinMode mode) {
    const int port = pin / kPinsPerPort;
    const int bit = pin % kPinsPerPort;
    const bool input = mode == Firmata::PinMode::Input;
    inputs_.at(port).set(bit, input);
    if (!input) {
        confirmedInputs_.at(port).reset(bit);
    }
    Send(Firmata::SetPinMode(pin, mode), QString("pin %1 %2").arg(pin).arg(ModeName(mode)));
    if (input) {
        // The answer comes after every report that the firmware sent before it heard the mode,
        // and the port's report that follows tells the level.
        QueryPinState(pin);
        Send(Firmata::ReportPort(port), QString("report port %1").arg(port));
    }
}

void FirmataDevice::SetHighOutput(int pin) {
    Send(Firmata::SetPinMode(pin, Firmata::PinMode::Input), QString("pin %1 input").arg(pin));
    inputs_.at(pin / kPinsPerPort).reset(pin % kPinsPerPort);
    DigitalWrite(pin, PinState::High);
    SetPinMode(pin, Firmata::PinMode::Output);
    // The firmware counts a new output as low until it is written.
    DigitalWrite(pin, PinState::High);
}

void FirmataDevice::DigitalWrite(int pin, PinState level) {
    const int port = pin / kPinsPerPort;
    const Port& levels = outputLevels_.at(port).set(pin % kPinsPerPort, level == PinState::High);
    Send(Firmata::WritePort(port, static_cast<quint8>(levels.to_ulong())),
         QString("port %1 = %2").arg(port).arg(QString::fromStdString(levels.to_string())));
}

void FirmataDevice::EnableI2c() {
    Send(Firmata::I2cConfig(), "I2C on");
}

void FirmataDevice::I2cWrite(quint8 address, const QByteArray& data) {
    Send(Firmata::I2cWrite(address, data),
         QString("I2C write to %1: %2").arg(address, 0, 16).arg(data.toHex(' ')));
}

void FirmataDevice::I2cRead(quint8 address, int count) {
    Send(Firmata::I2cRead(address, count),
         QString("I2C read of %1 bytes from %2").arg(count).arg(address, 0, 16));
}

void FirmataDevice::QueryPinState(int pin) {
    Send(Firmata::PinStateQuery(pin), QString("pin %1?").arg(pin));
}

void FirmataDevice::Send(const QByteArray& bytes, const QString& what) {
    if (state_ == State::Down) {
        return;
    }
    qCDebug(TraceFirmata).noquote() << "->" << what;
    try {
        port_->Write(bytes);
    } catch (const Failure& failure) {
        GoDown(failure.what());
    }
}

void FirmataDevice::GoDown(const QString& message) {
    nextQuery_.Stop();
    silence_.Stop();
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
        if (message) {
            qCDebug(TraceFirmata).noquote() << "<-" << Firmata::Describe(*message);
        }
        if (message && state_ == State::Opening) {
            Identify(*message);
        } else if (message && state_ == State::Ready) {
            ExpectReportWithin(kLongestSilence);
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
        // The answers to earlier queries that the firmware heard late come all at once.
        lateAnswers_.Start(kQueryInterval, [] {});
        state_ = State::Ready;
        ExpectReportWithin(kFirstReportWithin);
        emit DeviceReady();
    }
}

void FirmataDevice::Report(const Firmata::Message& message) {
    if (const auto* analog = std::get_if<Firmata::AnalogReport>(&message)) {
        emit AnalogPinUpdated(analog->channel, analog->value);
    } else if (const auto* digital = std::get_if<Firmata::PortReport>(&message)) {
        ReportChanges(*digital);
    } else if (const auto* pin = std::get_if<Firmata::PinStateReply>(&message)) {
        ConfirmInput(*pin);
        emit PinStateReported(*pin);
    } else if (const auto* reply = std::get_if<Firmata::I2cReply>(&message)) {
        emit I2cReplyEvent(reply->data);
    } else if (std::holds_alternative<Firmata::Version>(message)) {
        OnVersion();
    }
}

/// A version that nobody asked for is the greeting of a firmware that has started again.
void FirmataDevice::OnVersion() {
    if (lateAnswers_.IsPending()) {
        return;
    }
    qCDebug(TraceFirmata) << "The firmware has started again.";
    Restart();
    emit DeviceReset();
    if (state_ == State::Opening) {
        Begin();
    }
}

void FirmataDevice::ExpectReportWithin(Duration wait) {
    silenceDue_ = clock_.Now() + wait;
    silenceDeferred_ = false;
    silence_.Start(wait, [this] { OnSilence(); });
}

/// Whatever the cause, the pins may have been reset meanwhile.
void FirmataDevice::OnSilence() {
    // Once only: on a thread that is always late, reports that lay unread have come by then.
    if (!silenceDeferred_ && clock_.Now() - silenceDue_ > kLateBy) {
        silenceDeferred_ = true;
        silence_.Start(kUnreadReportsWithin, [this] { OnSilence(); });
        return;
    }
    qCDebug(TraceFirmata) << "The firmware has fallen silent.";
    Restart();
    emit DeviceSilent();
    if (state_ == State::Opening) {
        Begin();
    }
}

/// Until it has answered afresh, the firmware hears nothing, and whatever it said or was told
/// before counts for nothing.
void FirmataDevice::Restart() {
    silence_.Stop();
    state_ = State::Opening;
    queriesSent_ = 0;
    versionKnown_ = false;
    digitalPins_.clear();
    analogPins_.clear();
    ForgetPins();
}

void FirmataDevice::ForgetPins() {
    inputs_ = {};
    confirmedInputs_ = {};
    knownLevels_ = {};
    inputLevels_ = {};
    outputLevels_ = {};
}

void FirmataDevice::ConfirmInput(const Firmata::PinStateReply& pin) {
    const int port = pin.pin / kPinsPerPort;
    const int bit = pin.pin % kPinsPerPort;
    if (port < Firmata::kPortCount && pin.mode == static_cast<int>(Firmata::PinMode::Input) &&
        inputs_.at(port)[bit] && !confirmedInputs_.at(port)[bit]) {
        confirmedInputs_.at(port).set(bit);
        knownLevels_.at(port).reset(bit);
    }
}

void FirmataDevice::ReportChanges(const Firmata::PortReport& report) {
    const Port levels = report.levels;
    const Port inputs = inputs_.at(report.port) & confirmedInputs_.at(report.port);
    const Port before = std::exchange(inputLevels_.at(report.port), levels);
    const Port changed = ((before ^ levels) | ~knownLevels_.at(report.port)) & inputs;
    knownLevels_.at(report.port) |= inputs;
    for (int bit = 0; bit < kPinsPerPort; ++bit) {
        if (changed[bit]) {
            emit DigitalPinUpdated(report.port * kPinsPerPort + bit,
                                   levels[bit] ? PinState::High : PinState::Low);
        }
    }
}

}  // namespace Quorvalette
