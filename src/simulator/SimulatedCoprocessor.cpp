#include "simulator/SimulatedCoprocessor.hpp"

#include "runtime/Runtime.hpp"

// The protocol is spelled out here apart from the host's side, so that each checks the other.
namespace Quorvalette::Simulation {
namespace {

constexpr int kFirstAnalogPin = 18;
constexpr int kButtonPin = 6;
constexpr int kButtonAnalogPin = kFirstAnalogPin + 7;
constexpr qsizetype kLongestCommand = 64;
constexpr Duration kReportInterval = 19ms;
constexpr Duration kPressTime = 300ms;

enum Command {
    kDigitalMessage = 0x90,
    kReportDigital = 0xD0,
    kAnalogMessage = 0xE0,
    kStartSysex = 0xF0,
    kSetPinMode = 0xF4,
    kEndSysex = 0xF7,
    kReportVersion = 0xF9,
};

enum SysexKind {
    kAnalogMappingQuery = 0x69,
    kAnalogMappingResponse = 0x6A,
    kCapabilityQuery = 0x6B,
    kCapabilityResponse = 0x6C,
    kText = 0x71,
    kI2cRequest = 0x76,
    kI2cReply = 0x77,
    kI2cConfig = 0x78,
};

enum Mode { kInput = 0, kOutput = 1, kAnalog = 2, kI2c = 6 };

void AppendShortMessage(QByteArray& bytes, int command, int value) {
    for (const int byte : {command, value & 0x7F, value >> 7}) {
        bytes.append(static_cast<char>(byte));
    }
}

QByteArray Sysex(SysexKind kind, const QByteArray& data) {
    return static_cast<char>(kStartSysex) + (static_cast<char>(kind) + data) +
           static_cast<char>(kEndSysex);
}

QByteArray ToSevenBitPairs(const QByteArray& bytes) {
    QByteArray pairs;
    for (const char byte : bytes) {
        pairs.append(static_cast<char>(byte & 0x7F)).append(static_cast<char>((byte >> 7) & 1));
    }
    return pairs;
}

QByteArray FromSevenBitPairs(QByteArrayView pairs) {
    QByteArray bytes;
    for (qsizetype index = 0; index + 1 < pairs.size(); index += 2) {
        bytes.append(static_cast<char>(pairs[index] | (pairs[index + 1] << 7)));
    }
    return bytes;
}

/// Pairs of mode and resolution: input, pull-up, output and servo, then what is special.
QByteArray CapabilitiesOf(int pin) {
    const char* special = pin >= kFirstAnalogPin ? "020a" : (pin == 2 || pin == 3 ? "0601" : "");
    return QByteArray::fromHex(QByteArray("0001 0b01 0101 040e") + special + "7f");
}

/// Without its low half where that is a port or a channel.
int KindOf(QByteArrayView command) {
    const int first = static_cast<quint8>(command.front());
    return first < kStartSysex ? first & 0xF0 : first;
}

bool IsComplete(QByteArrayView command) {
    switch (KindOf(command)) {
        case kStartSysex:
            return command.back() == static_cast<char>(kEndSysex);
        case kDigitalMessage:
        case kSetPinMode:
            return command.size() == 3;
        case kReportDigital:
            return command.size() == 2;
        default:
            return true;
    }
}

}  // namespace

SimulatedCoprocessor::SimulatedCoprocessor(Runtime& runtime)
    : runtime_(runtime),
      line_({"/dev/ttyACM0", "USB VID_2341 PID_8036"}, 1'152'000),
      clockChip_(runtime.clock()),
      nextReports_(runtime.clock()),
      buttonRelease_(runtime.clock()) {
    connect(&line_, &SerialLine::Written, this, &SimulatedCoprocessor::Hear);
    connect(&line_, &SerialLine::Opened, this,
            [this] { nextReports_.Start(kReportInterval, [this] { ReportAnalog(); }); });
}

void SimulatedCoprocessor::PressPowerButton() {
    SetPowerButton(true);
    buttonRelease_.Start(kPressTime, [this] { SetPowerButton(false); });
}

void SimulatedCoprocessor::PowerCycle() {
    const bool plugged = line_.IsPlugged();
    line_.SetPlugged(false);
    pins_ = {};
    reportsPort_ = {};
    i2cEnabled_ = false;
    UpdateLamps();
    line_.SetPlugged(plugged);
}

void SimulatedCoprocessor::Hear(const QByteArray& bytes) {
    if (silent_) {
        return;
    }
    for (const char byte : bytes) {
        const bool startsCommand = (byte & 0x80) != 0 && byte != static_cast<char>(kEndSysex);
        if (startsCommand || command_.size() == kLongestCommand) {
            command_.resize(0);
        }
        if (IsComplete(command_.append(byte))) {
            Obey(command_);
            command_.resize(0);
        }
    }
    UpdateLamps();
}

void SimulatedCoprocessor::Obey(QByteArrayView command) {
    const int index = command[0] & 0x0F;
    switch (KindOf(command)) {
        case kReportVersion:
            return Answer(QByteArray::fromHex("f9 02 05"));
        case kSetPinMode:
            return SetPinMode(command[1] & 0x7F, command[2]);
        case kDigitalMessage:
            return WritePort(index, command[1] | (command[2] << 7));
        case kReportDigital:
            reportsPort_[index] = command[1] != 0;
            return ReportPort(index);
        case kStartSysex:
            return ObeySysex(command.sliced(1).chopped(1));
        default:
            return;
    }
}

void SimulatedCoprocessor::ObeySysex(QByteArrayView message) {
    QByteArray data;
    switch (message.isEmpty() ? 0 : message.front()) {
        case kCapabilityQuery:
            for (int pin = 0; pin < kPinCount; ++pin) {
                data += CapabilitiesOf(pin);
            }
            return Answer(Sysex(kCapabilityResponse, data));
        case kAnalogMappingQuery:
            for (int pin = 0; pin < kPinCount; ++pin) {
                data += static_cast<char>(pin < kFirstAnalogPin ? 0x7F : pin - kFirstAnalogPin);
            }
            return Answer(Sysex(kAnalogMappingResponse, data));
        case kI2cConfig:
            i2cEnabled_ = true;
            return;
        case kI2cRequest:
            return ObeyI2cRequest(message.sliced(1));
        default:
            return;
    }
}

/// The address, a mode byte, and either the bytes to write or the number to read.
void SimulatedCoprocessor::ObeyI2cRequest(QByteArrayView request) {
    if (!i2cEnabled_ || request.size() < 4 || request[0] != SimulatedClockChip::kAddress) {
        return;
    }
    const QByteArray data = FromSevenBitPairs(request.sliced(2));
    if (request[1] == 0) {
        clockChip_.Write(data);
        return;
    }
    // A read that names no register is answered with register 0.
    const QByteArray reply = QByteArray(1, request[0]) + '\0' + clockChip_.Read(data.back());
    Answer(Sysex(kI2cReply, ToSevenBitPairs(reply)));
}

void SimulatedCoprocessor::SetPinMode(int pin, int mode) {
    if (pin >= kPinCount) {
        return;
    }
    if (pin == kButtonPin) {
        pins_[kButtonAnalogPin].reportsAnalog = false;
    }
    pins_[pin].reportsAnalog = mode == kAnalog;
    pins_[pin].input = mode == kInput;
    if (mode == kInput || mode == kOutput || mode == kAnalog || mode == kI2c) {
        pins_[pin].output = mode == kOutput;
    } else {
        Answer(Sysex(kText, ToSevenBitPairs("Unknown pin mode")));
    }
}

void SimulatedCoprocessor::WritePort(int port, int levels) {
    for (int pin = port * 8; pin < std::min(port * 8 + 8, kPinCount); ++pin) {
        if (pins_[pin].output) {
            pins_[pin].high = ((levels >> (pin % 8)) & 1) != 0;
        }
    }
}

void SimulatedCoprocessor::SetPowerButton(bool down) {
    circuits_.powerButtonDown = down;
    if (pins_[kButtonPin].input) {
        ReportPort(kButtonPin / 8);
    }
}

/// The button's pin is the only input that anything pulls high.
void SimulatedCoprocessor::ReportPort(int port) {
    if (reportsPort_[port]) {
        const bool high =
            port == kButtonPin / 8 && pins_[kButtonPin].input && !circuits_.powerButtonDown;
        QByteArray report;
        AppendShortMessage(report, kDigitalMessage | port, high ? 1 << (kButtonPin % 8) : 0);
        Answer(report);
    }
}

void SimulatedCoprocessor::ReportAnalog() {
    if (!line_.IsOpen()) {
        return;
    }
    nextReports_.Start(kReportInterval, [this] { ReportAnalog(); });
    circuits_.RunCooler(kReportInterval, IsWarming(), IsCooling());
    for (int channel = 0; kFirstAnalogPin + channel < kPinCount; ++channel) {
        if (pins_[kFirstAnalogPin + channel].reportsAnalog) {
            AppendShortMessage(outbox_, kAnalogMessage | channel, circuits_.Reading(channel));
        }
    }
    Flush();
}

void SimulatedCoprocessor::UpdateLamps() {
    const std::pair lamps(IsTopLampLit(), IsBottomLampLit());
    if (std::exchange(lamps_, lamps) != lamps) {
        emit LampsChanged(lamps.first, lamps.second);
    }
}

/// The host never gets an answer inside its own write.
void SimulatedCoprocessor::Answer(const QByteArray& bytes) {
    if (outbox_.isEmpty()) {
        runtime_.dispatcher().Post(Priority::Normal, this, [this] { Flush(); });
    }
    outbox_ += bytes;
}

void SimulatedCoprocessor::Flush() {
    const QByteArray bytes = std::exchange(outbox_, {});
    if (!silent_) {
        line_.Send(bytes);
    }
}

}  // namespace Quorvalette::Simulation
