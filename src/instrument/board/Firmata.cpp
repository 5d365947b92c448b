/*
 * Builds and reads the messages of the Firmata serial protocol. Requests are returned as byte
 * arrays ready to send. Incoming bytes go one at a time into Parser::Push, which gathers the data
 * of the current command and returns a message when it is complete: a short one at its second data
 * byte, a system-exclusive one at its end byte. Data bytes carry seven bits, so larger values
 * travel in pieces, the lowest first.
 */
#include "instrument/board/Firmata.hpp"

#include <QStringList>

#include <utility>

namespace Quorvalette::Firmata {
namespace {

// Command bytes have the top bit set; the first three carry a port or channel in their low half.
constexpr quint8 kDigitalMessage = 0x90;
constexpr quint8 kReportDigital = 0xD0;
constexpr quint8 kAnalogMessage = 0xE0;
constexpr quint8 kStartSysex = 0xF0;
constexpr quint8 kSetPinMode = 0xF4;
constexpr quint8 kEndSysex = 0xF7;
constexpr quint8 kReportVersion = 0xF9;

// The first byte of a system-exclusive message.
constexpr quint8 kAnalogMappingQuery = 0x69;
constexpr quint8 kAnalogMappingResponse = 0x6A;
constexpr quint8 kCapabilityQuery = 0x6B;
constexpr quint8 kCapabilityResponse = 0x6C;
constexpr quint8 kPinStateQuery = 0x6D;
constexpr quint8 kPinStateResponse = 0x6E;
constexpr quint8 kText = 0x71;
constexpr quint8 kI2cRequest = 0x76;
constexpr quint8 kI2cReply = 0x77;
constexpr quint8 kI2cConfig = 0x78;

constexpr quint8 kI2cWriteMode = 0x00;
constexpr quint8 kI2cReadOnceMode = 0x08;
constexpr char kEndOfPin = 0x7F;
constexpr int kChannelCount = 16;
// The top of a ten-bit converter's range; larger values are dropped as garbled.
constexpr int kLargestReading = 1023;

QByteArray Bytes(std::initializer_list<int> values) {
    QByteArray bytes;
    for (const int value : values) {
        bytes.append(static_cast<char>(value));
    }
    return bytes;
}

// 300 becomes 44 and 2, since 2 * 128 + 44 = 300. The value must fit in 14 bits, or the second
// byte would need its top bit.
QByteArray SplitWord(int value) {
    return Bytes({value & 0x7F, value >> 7});
}

// The caller makes sure that index + 1 exists. The parser stores only bytes below 0x80, so no char
// here is negative.
int WordAt(QByteArrayView data, qsizetype index) {
    return data[index] | (data[index + 1] << 7);
}

QByteArray Sysex(quint8 kind, const QByteArray& data = {}) {
    return Bytes({kStartSysex, kind}) + data + Bytes({kEndSysex});
}

/// Each pin lists pairs of mode and resolution, and ends with kEndOfPin.
Capabilities DecodeCapabilities(QByteArrayView data) {
    Capabilities capabilities;
    int pin = 0;
    bool digital = false;
    for (qsizetype index = 0; index < data.size() && pin < kPortCount * kPinsPerPort; ++index) {
        if (data[index] != kEndOfPin) {
            // Steps to the resolution, and the loop header steps past it, so a resolution is never
            // taken for a mode or the end of a pin.
            const auto mode = static_cast<PinMode>(data[index++]);
            digital = digital || mode == PinMode::Input || mode == PinMode::Output;
            continue;
        }
        // The flag starts afresh for the next pin. A pin without a digital mode is not listed but
        // still counted, which keeps the numbers in step.
        if (std::exchange(digital, false)) {
            capabilities.digitalPins.push_back(pin);
        }
        ++pin;
    }
    return capabilities;
}

/// Each pin gives its channel.
AnalogMapping DecodeAnalogMapping(QByteArrayView data) {
    AnalogMapping mapping;
    for (char channel = 0; channel < kChannelCount; ++channel) {
        // A byte's position is the pin and its value the channel: 7F 7F 00 01 puts channel 0 on
        // pin 2 and channel 1 on pin 3. Stopping at the first missing channel keeps the list's
        // index equal to the channel, which Board relies on.
        const qsizetype pin = data.indexOf(channel);
        if (pin < 0 || pin >= qsizetype{kPortCount} * kPinsPerPort) {
            break;
        }
        mapping.analogPins.push_back(static_cast<int>(pin));
    }
    return mapping;
}

/// The pin, its mode, then its state in seven-bit pieces, the lowest first.
std::optional<Message> DecodePinState(QByteArrayView data) {
    // At least one piece of state has to follow the pin and the mode.
    if (data.size() < 3) {
        return std::nullopt;
    }
    PinStateReply pin{.pin = data[0], .mode = data[1]};
    for (qsizetype index = 2; index < std::min<qsizetype>(data.size(), 5); ++index) {
        // Pieces 5 and 1 give 5 + 128 = 133. At most three are read, which makes 21 bits.
        pin.state |= data[index] << (7 * (index - 2));
    }
    return pin;
}

/// Address and register come first, and the host has no use for them.
I2cReply DecodeI2cReply(QByteArrayView data) {
    I2cReply reply;
    // Address and register take two bytes each, so the data starts at 4. Every pair gives one
    // byte, 0x19 and 0x01 giving 0x99, and a lone last byte is left out.
    for (qsizetype index = 4; index + 1 < data.size(); index += 2) {
        reply.data.append(static_cast<char>(WordAt(data, index)));
    }
    return reply;
}

Text DecodeText(QByteArrayView data) {
    Text text;
    for (qsizetype index = 0; index + 1 < data.size(); index += 2) {
        text.text.append(QChar(WordAt(data, index)));
    }
    return text;
}

// Merges several lambdas into one callable, so that std::visit picks one by the message's type. A
// type without a matching lambda does not compile.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

QString Numbers(const std::vector<int>& numbers) {
    QStringList texts;
    for (const int number : numbers) {
        texts.append(QString::number(number));
    }
    return texts.join(' ');
}

std::optional<Message> DecodeSysex(QByteArrayView data) {
    // An empty message takes the default branch and gives nothing.
    switch (data.isEmpty() ? 0 : data.front()) {
        case kCapabilityResponse:
            return DecodeCapabilities(data.sliced(1));
        case kAnalogMappingResponse:
            return DecodeAnalogMapping(data.sliced(1));
        case kPinStateResponse:
            return DecodePinState(data.sliced(1));
        case kI2cReply:
            return DecodeI2cReply(data.sliced(1));
        case kText:
            return DecodeText(data.sliced(1));
        default:
            return std::nullopt;
    }
}

std::optional<Message> DecodeShortMessage(quint8 command, int value) {
    const int kind = command & 0xF0;
    const int index = command & 0x0F;
    // This command has no channel in its low half, so it is compared whole. The version numbers
    // themselves are not kept.
    if (command == kReportVersion) {
        return Version{};
    }
    if (kind == kAnalogMessage && value <= kLargestReading) {
        return AnalogReport{index, value};
    }
    // A port has eight pins, so a value above 0xFF cannot be a set of levels.
    if (kind == kDigitalMessage && value <= 0xFF) {
        return PortReport{index, static_cast<quint8>(value)};
    }
    return std::nullopt;
}

}  // namespace

QString Describe(const Message& message) {
    return std::visit(
        Overloaded{
            [](const Version&) -> QString { return QString("version"); },
            [](const Capabilities& capabilities) -> QString {
                return "capabilities, digital pins " + Numbers(capabilities.digitalPins);
            },
            [](const AnalogMapping& mapping) -> QString {
                return "analog mapping, pins " + Numbers(mapping.analogPins);
            },
            [](const AnalogReport& report) -> QString {
                return QString("A%1 = %2").arg(report.channel).arg(report.value);
            },
            [](const PortReport& report) -> QString {
                return QString("port %1 = %2")
                    .arg(report.port)
                    .arg(report.levels, 8, 2, QChar('0'));
            },
            [](const PinStateReply& pin) -> QString {
                return QString("pin %1 mode %2 state %3").arg(pin.pin).arg(pin.mode).arg(pin.state);
            },
            [](const I2cReply& reply) -> QString { return "I2C reply " + reply.data.toHex(' '); },
            [](const Text& text) -> QString { return "text \"" + text.text + '"'; },
        },
        message);
}

// The answers come back through the parser as Version, Capabilities and AnalogMapping.
QByteArray IdentityQueries() {
    return Bytes({kReportVersion}) + Sysex(kCapabilityQuery) + Sysex(kAnalogMappingQuery);
}

QByteArray SetPinMode(int pin, PinMode mode) {
    return Bytes({kSetPinMode, pin, static_cast<int>(mode)});
}

// The port is merged into the command's low half, so it must be from 0 to 15: port 2 gives 0xD2.
// The 1 turns the reports on.
QByteArray ReportPort(int port) {
    return Bytes({kReportDigital | port, 1});
}

// Sets all eight pins of the port at once, so the caller has to supply the levels of the unchanged
// ones too. Levels 0xC1 are sent as 0x41 and 0x01.
QByteArray WritePort(int port, quint8 levels) {
    return Bytes({kDigitalMessage | port, levels & 0x7F, levels >> 7});
}

QByteArray PinStateQuery(int pin) {
    return Sysex(kPinStateQuery, Bytes({pin}));
}

QByteArray I2cConfig() {
    return Sysex(kI2cConfig, SplitWord(0));
}

QByteArray I2cWrite(quint8 address, const QByteArray& data) {
    QByteArray request = Bytes({address, kI2cWriteMode});
    for (const char byte : data) {
        // Without the cast a byte such as 0x99 could be negative and its upper piece wrong; with
        // it, the pieces are 0x19 and 0x01.
        request += SplitWord(static_cast<quint8>(byte));
    }
    return Sysex(kI2cRequest, request);
}

// Only asks for the bytes; they arrive later as an I2cReply.
QByteArray I2cRead(quint8 address, int count) {
    return Sysex(kI2cRequest, Bytes({address, kI2cReadOnceMode}) + SplitWord(count));
}

// For E0 2C 02, the first byte sets the command, the second is stored and the third completes
// channel 0 with the value 300.
std::optional<Message> Parser::Push(quint8 byte) {
    if ((byte & 0x80) != 0) {
        // The exchange comes first, so the new command is stored whatever the outcome while the
        // old one is tested. A message cut short by another command is dropped.
        const bool endsSysex = std::exchange(command_, byte) == kStartSysex && byte == kEndSysex;
        auto message = endsSysex ? DecodeSysex(data_) : std::nullopt;
        // The decoders have copied what they need, so the buffer can be emptied for the next
        // command.
        data_.resize(0);
        return message;
    }
    // Data without a command is skipped. A message that grows too long is given up, and its
    // remaining bytes are skipped until the next command byte.
    if (command_ == 0 || data_.size() == kLongestMessage) {
        command_ = 0;
        return std::nullopt;
    }
    data_.append(static_cast<char>(byte));
    if (command_ == kStartSysex || data_.size() < 2) {
        return std::nullopt;
    }
    // Clearing the command means that further data bytes are ignored until a new command arrives,
    // which also empties the buffer.
    return DecodeShortMessage(std::exchange(command_, 0), WordAt(data_, 0));
}

}  // namespace Quorvalette::Firmata
