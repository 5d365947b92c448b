#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

/// The Firmata wire format, from the host's side.
namespace Quorvalette::Firmata {

enum class PinMode : quint8 { Input = 0, Output = 1, Analog = 2, I2c = 6, Ignored = 127 };

inline constexpr int kPinsPerPort = 8;
inline constexpr int kPortCount = 16;

/// Asks for the version, the capabilities and the analog mapping.
QByteArray IdentityQueries();

QByteArray SetPinMode(int pin, PinMode mode);
QByteArray ReportPort(int port);

/// One bit per pin, the port's first pin lowest.
QByteArray WritePort(int port, quint8 levels);

/// Asks how a pin stands: its mode, and the level last written to it.
QByteArray PinStateQuery(int pin);

QByteArray I2cConfig();
QByteArray I2cWrite(quint8 address, const QByteArray& data);
QByteArray I2cRead(quint8 address, int count);

struct Version {
    bool operator==(const Version&) const = default;
};

struct Capabilities {
    /// The pins that can be an input or an output.
    std::vector<int> digitalPins;

    bool operator==(const Capabilities&) const = default;
};

struct AnalogMapping {
    /// The pin number of each channel, from A0 up to the first that is missing.
    std::vector<int> analogPins;

    bool operator==(const AnalogMapping&) const = default;
};

struct AnalogReport {
    int channel = 0;
    int value = 0;  ///< From 0 to 1023.

    bool operator==(const AnalogReport&) const = default;
};

struct PortReport {
    int port = 0;
    quint8 levels = 0;

    bool operator==(const PortReport&) const = default;
};

struct PinStateReply {
    int pin = 0;
    int mode = 0;
    int state = 0;  ///< For an output, the level last written: 0 low, 1 high.

    bool operator==(const PinStateReply&) const = default;
};

struct I2cReply {
    QByteArray data;

    bool operator==(const I2cReply&) const = default;
};

/// What the firmware says of a request it could not carry out, such as a read from a chip that is
/// not there.
struct Text {
    QString text;

    bool operator==(const Text&) const = default;
};

using Message = std::variant<Version, Capabilities, AnalogMapping, AnalogReport, PortReport,
                             PinStateReply, I2cReply, Text>;

/// A line for the trace.
QString Describe(const Message& message);

/// Picks the messages that the host needs out of the firmware's bytes. Whatever is unknown, cut
/// short or too long is skipped up to the next command byte.
class Parser {
public:
    static constexpr qsizetype kLongestMessage = 1024;

    /// The message that this byte completes, if any.
    std::optional<Message> Push(quint8 byte);

private:
    quint8 command_ = 0;
    QByteArray data_;
};

}  // namespace Quorvalette::Firmata
