/*
 * Plays the firmware's end of the serial line. StartFirmware clears the state and blinks; then
 * come the greeting, ResetPins and Run, at once or when the host opens the port. From then on Hear
 * cuts the incoming bytes into commands for Obey, and SampleAnalog reports the channels on a
 * timer. Answers gather in outbox_ until Flush sends them. wires_ holds the electrical state of
 * the chip's pins, while modes_ and states_ hold what the firmware believes of each numbered pin;
 * two numbers may share one wire.
 */
#include "simulator/SimulatedCoprocessor.hpp"

#include "runtime/Runtime.hpp"

// The protocol is spelled out here apart from the host's side, so that each checks the other.
namespace Quorvalette::Simulation {
namespace {

constexpr int kFirstAnalogPin = 18;
constexpr int kChannelCount = 12;
constexpr int kButtonPin = 6;
constexpr int kBlinkPin = 13;
constexpr qsizetype kLongestCommand = 64;
constexpr Duration kPressTime = 300ms;

// The firmware's millisecond counter runs a little slow, so its 19 ms come in two lengths.
constexpr Duration kShortSample = 18400us;
constexpr Duration kLongSample = 19500us;

enum Command {
    kDigitalMessage = 0x90,
    kReportAnalog = 0xC0,
    kReportDigital = 0xD0,
    kAnalogMessage = 0xE0,
    kStartSysex = 0xF0,
    kSetPinMode = 0xF4,
    kSetPinValue = 0xF5,
    kEndSysex = 0xF7,
    kReportVersion = 0xF9,
    kSystemReset = 0xFF,
};

enum SysexKind {
    kAnalogMappingQuery = 0x69,
    kAnalogMappingResponse = 0x6A,
    kCapabilityQuery = 0x6B,
    kCapabilityResponse = 0x6C,
    kPinStateQuery = 0x6D,
    kPinStateResponse = 0x6E,
    kText = 0x71,
    kI2cRequest = 0x76,
    kI2cReply = 0x77,
    kFirmwareName = 0x79,
};

enum Mode {
    kInput = 0,
    kOutput = 1,
    kAnalog = 2,
    kPwm = 3,
    kServo = 4,
    kI2c = 6,
    kSerial = 0x0A,
    kPullUp = 0x0B,
    kIgnore = 0x7F,
};

constexpr int kI2cModeMask = 0x18;
constexpr int kI2cRead = 0x08;
constexpr int kI2cTenBitAddress = 0x20;

/// The analog pins above A5 share a chip pin with a digital one: A6 is D4, A7 is D6, and so on.
int WireOf(int pin) {
    constexpr std::array kShared{4, 6, 8, 9, 10, 12};
    // Pins 0 to 23 have a wire of their own. Pin 25 is A7, entry 1 of the table, so it shares the
    // wire of D6, the power button's.
    return pin < kFirstAnalogPin + 6 ? pin : kShared.at(pin - kFirstAnalogPin - 6);
}

bool IsPwmPin(int pin) {
    return pin == 3 || pin == 5 || pin == 6 || pin == 9 || pin == 10 || pin == 11 || pin == 13;
}

// The low seven bits go first: 904 becomes 08 07. The value must fit in 14 bits, or the last byte
// would have its high bit set and look like a command.
void AppendShortMessage(QByteArray& bytes, int command, int value) {
    for (const int byte : {command, value & 0x7F, value >> 7}) {
        bytes.append(static_cast<char>(byte));
    }
}

QByteArray Sysex(SysexKind kind, const QByteArray& data) {
    // The inner brackets make the kind and the data a byte array first; without them the two chars
    // would be added as numbers.
    return static_cast<char>(kStartSysex) + (static_cast<char>(kind) + data) +
           static_cast<char>(kEndSysex);
}

QByteArray ToSevenBitPairs(const QByteArray& bytes) {
    QByteArray pairs;
    for (const char byte : bytes) {
        // Where char is signed, shifting a byte such as f9 gives -1, so the mask is needed to
        // leave 1. That byte is sent as 79 01.
        pairs.append(static_cast<char>(byte & 0x7F)).append(static_cast<char>((byte >> 7) & 1));
    }
    return pairs;
}

QByteArray FromSevenBitPairs(QByteArrayView pairs) {
    QByteArray bytes;
    // An odd byte at the end has no partner and is dropped.
    for (qsizetype index = 0; index + 1 < pairs.size(); index += 2) {
        bytes.append(static_cast<char>(pairs[index] | (pairs[index + 1] << 7)));
    }
    return bytes;
}

// The caller makes sure that both bytes are there.
int WordAt(QByteArrayView data, qsizetype index) {
    return data[index] | (data[index + 1] << 7);
}

/// Pairs of mode and resolution, in the firmware's order, ending with 7f.
QByteArray CapabilitiesOf(int pin) {
    // Pin 3, for one, gives 00 01 0b 01 01 01 03 08 04 0e 06 01 7f. The spaces are for the reader;
    // fromHex skips them.
    QByteArray hex = "0001 0b01 0101";
    hex += pin >= kFirstAnalogPin ? " 020a" : "";
    hex += IsPwmPin(pin) ? " 0308" : "";
    hex += " 040e";
    hex += pin == 2 || pin == 3 ? " 0601" : "";
    return QByteArray::fromHex(hex + " 7f");
}

QByteArray TextMessage(const char* text) {
    return Sysex(kText, ToSevenBitPairs(text));
}

/// Without its low half where that is a port or a channel.
int KindOf(QByteArrayView command) {
    // The cast keeps e3 from turning negative where char is signed. It becomes e0 here, while f4
    // stays whole.
    const int first = static_cast<quint8>(command.front());
    return first < kStartSysex ? first & 0xF0 : first;
}

bool IsComplete(QByteArrayView command) {
    switch (KindOf(command)) {
        case kStartSysex:
            return command.back() == static_cast<char>(kEndSysex);
        case kDigitalMessage:
        case kAnalogMessage:
        case kSetPinMode:
        case kSetPinValue:
            return command.size() == 3;
        case kReportAnalog:
        case kReportDigital:
            return command.size() == 2;
        // A stray data byte or an unknown command also counts as complete. Obey then ignores it,
        // and it cannot hold up the command that follows.
        default:
            return true;
    }
}

/// The version blink of the firmware's start: the level that pin 13 takes after each wait.
struct BlinkStep {
    Duration wait;
    bool high;
};

const std::vector<BlinkStep>& BlinkSteps() {
    // Each blink is 210 ms low and 40 ms high, and the pause after a group is added to the wait of
    // the next step. The 15 steps last 2 * 250 + 250 + 5 * 250 + 125 = 2125 ms.
    static const std::vector<BlinkStep> steps = [] {
        std::vector<BlinkStep> list;
        Duration pause = 0ms;
        for (const int blinks : {2, 5}) {
            for (int blink = 0; blink < blinks; ++blink) {
                list.push_back({pause + 210ms, true});
                list.push_back({40ms, false});
                pause = 0ms;
            }
            pause = blinks == 2 ? 250ms : 125ms;
        }
        list.push_back({pause, false});
        return list;
    }();
    return steps;
}

}  // namespace

SimulatedCoprocessor::SimulatedCoprocessor(Runtime& runtime)
    : runtime_(runtime),
      line_({"/dev/ttyACM0", "USB VID_2341 PID_8036"}, 1'152'000),
      clockChip_(runtime.clock()),
      nextSample_(runtime.clock()),
      blink_(runtime.clock()),
      buttonRelease_(runtime.clock()) {
    connect(&line_, &SerialLine::Written, this, &SimulatedCoprocessor::Hear);
    // Sampling stops while the port is closed, so opening it must start it again. During the blink
    // nothing is done here, since Blink looks at the port itself when it ends.
    connect(&line_, &SerialLine::Opened, this, [this] {
        if (stage_ == Stage::AwaitingHost) {
            ResetPins();
            Run();
        } else if (stage_ == Stage::Running) {
            SampleAnalog();
        }
    });
}

void SimulatedCoprocessor::PressPowerButton() {
    SetPowerButton(true);
    buttonRelease_.Start(kPressTime, [this] { SetPowerButton(false); });
}

void SimulatedCoprocessor::PowerCycle() {
    // A line that was unplugged before stays unplugged after the power cycle.
    const bool plugged = line_.IsPlugged();
    line_.SetPlugged(false);
    StartFirmware(false);
    line_.SetPlugged(plugged);
}

void SimulatedCoprocessor::Reset() {
    StartFirmware(true);
}

/// Every pin of the chip starts as an input, and the firmware is deaf while it blinks.
void SimulatedCoprocessor::StartFirmware(bool keepsPort) {
    // The stage changes first, so that bytes arriving from now on are kept in heard_ instead of
    // being obeyed.
    stage_ = Stage::Blinking;
    nextSample_.Stop();
    wires_ = {};
    modes_ = {};
    states_ = {};
    reportedChannels_ = 0;
    heard_.clear();
    command_.clear();
    outbox_.clear();
    wires_[kBlinkPin].output = true;
    UpdateLamps();
    Blink(0, keepsPort);
}

void SimulatedCoprocessor::Blink(int step, bool keepsPort) {
    const std::vector<BlinkStep>& steps = BlinkSteps();
    if (step == std::ssize(steps)) {
        // The greeting enters the outbox before Run obeys what was heard during the blink, so it
        // goes out ahead of those answers.
        Greet();
        // After a reset that keeps the port, the firmware runs without waiting for the host to
        // open it.
        if (keepsPort || line_.IsOpen()) {
            ResetPins();
            Run();
        } else {
            stage_ = Stage::AwaitingHost;
        }
        return;
    }
    blink_.Start(steps[step].wait, [this, step, keepsPort] {
        wires_[kBlinkPin].high = BlinkSteps()[step].high;
        Blink(step + 1, keepsPort);
    });
}

/// The protocol's version, then the firmware's own, and its name.
void SimulatedCoprocessor::Greet() {
    Answer(QByteArray::fromHex("f90205"));
    Answer(Sysex(kFirmwareName, QByteArray::fromHex("0205") + ToSevenBitPairs("StandardFirmata")));
}

/// A pin that cannot be analog becomes a low output; an analog one an input with no reports.
void SimulatedCoprocessor::ResetPins() {
    reportsPort_ = {};
    inputsOfPort_ = {};
    lastReported_ = {};
    // Making a pin analog switches its channel on, which would send a reading for each one. The
    // flag holds those back, and the channels are cleared again after the loop.
    resetting_ = true;
    // The rising order matters. D6 becomes an output first, and then A7, on the same wire, turns
    // that wire back into an input. The other way round the wire would stay driven, and LevelOf
    // would not see the power button.
    for (int pin = 0; pin < kPinCount; ++pin) {
        SetPinMode(pin, pin < kFirstAnalogPin ? kOutput : kAnalog);
    }
    resetting_ = false;
    reportedChannels_ = 0;
    UpdateLamps();
}

void SimulatedCoprocessor::Run() {
    // This must come first: Hear and SampleAnalog both do nothing useful in the other stages.
    stage_ = Stage::Running;
    // What it heard while it blinked waits in its buffer, ahead of all that the host says once it
    // has the greeting.
    Hear(std::exchange(heard_, {}));
    SampleAnalog();
}

bool SimulatedCoprocessor::LevelOf(int pin) const {
    const Wire& wire = wires_[WireOf(pin)];
    // The power button's pull-up is the only one on the board; others float, and read as their
    // own pull-up leaves them.
    if (!wire.output && WireOf(pin) == kButtonPin) {
        // The button pulls its pin down, so a press reads as low.
        return !circuits_.powerButtonDown;
    }
    return wire.high;
}

void SimulatedCoprocessor::Hear(const QByteArray& bytes) {
    if (silent_ || deaf_ || stage_ == Stage::AwaitingHost) {
        return;
    }
    if (stage_ == Stage::Blinking) {
        heard_ += bytes;
        return;
    }
    // A command may be spread over several writes; command_ keeps the unfinished part between
    // calls.
    for (const char byte : bytes) {
        // The end byte has its high bit set too, but it must close the sysex message rather than
        // start a new command.
        const bool startsCommand = (byte & 0x80) != 0 && byte != static_cast<char>(kEndSysex);
        // A command that reaches 64 bytes without an end is thrown away. Its remaining bytes are
        // then taken one at a time and ignored until a new command starts.
        if (startsCommand || command_.size() == kLongestCommand) {
            command_.resize(0);
        }
        if (IsComplete(command_.append(byte))) {
            Obey(command_);
            command_.resize(0);
        }
    }
    // Inputs and lamps are checked once for the whole write, so a lamp switched on and off within
    // it gives no signal.
    CheckDigitalInputs();
    UpdateLamps();
}

void SimulatedCoprocessor::Obey(QByteArrayView command) {
    const int index = command[0] & 0x0F;
    switch (KindOf(command)) {
        case kReportVersion:
            return Answer(QByteArray::fromHex("f90205"));
        case kSystemReset:
            return ResetPins();
        case kSetPinMode:
            return SetPinMode(command[1], command[2]);
        case kDigitalMessage:
            return WritePort(index, command[1] | (command[2] << 7));
        case kReportAnalog:
            return ReportAnalog(index, command[1]);
        case kReportDigital:
            if (index < kPortCount) {
                reportsPort_[index] = command[1] != 0;
                // Forced, so that the host learns the levels at once even if nothing changed. When
                // reporting was switched off instead, the check skips the port.
                CheckDigitalInputs(true, index);
            }
            return;
        case kStartSysex:
            // The start and end bytes are taken off, which leaves the kind and its data.
            return ObeySysex(command.sliced(1).chopped(1));
        default:
            return;
    }
}

void SimulatedCoprocessor::ObeySysex(QByteArrayView message) {
    QByteArray data;
    // An empty message counts as kind 0, which matches no case.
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
        case kPinStateQuery:
            // The mode, and the level that the firmware last wrote or chose itself.
            if (message.size() > 1) {
                const int pin = static_cast<quint8>(message[1]);
                data.append(static_cast<char>(pin));
                // For a pin that does not exist, the answer holds its number and nothing more.
                if (pin < kPinCount) {
                    data.append(static_cast<char>(modes_[pin]));
                    data.append(static_cast<char>(states_[pin] & 0x7F));
                }
                return Answer(Sysex(kPinStateResponse, data));
            }
            return;
        case kI2cRequest:
            return ObeyI2cRequest(message.sliced(1));
        default:
            return;
    }
}

/// The address, a mode byte, then the bytes to write, or the register and count to read. The
/// firmware obeys with or without an I2C configuration first.
void SimulatedCoprocessor::ObeyI2cRequest(QByteArrayView request) {
    if (request.size() < 2) {
        return;
    }
    if ((request[1] & kI2cTenBitAddress) != 0) {
        return Answer(TextMessage("10-bit addressing not supported"));
    }
    const quint8 address = request[0];
    const bool chip = clockChipPresent_ && address == SimulatedClockChip::kAddress;
    // No mode bits means a write. Of the other modes, the single read is obeyed and the rest are
    // ignored.
    if ((request[1] & kI2cModeMask) == 0) {
        if (chip) {
            clockChip_.Write(FromSevenBitPairs(request.sliced(2)));
        }
        return;
    }
    if ((request[1] & kI2cModeMask) != kI2cRead || request.size() < 4) {
        return;
    }
    // A read that names no register is answered with register 0.
    const bool named = request.size() == 6;
    // Reading seven bytes from register 0 arrives as 52 08 00 00 07 00: six bytes, with the
    // register at index 2 and the count at 4. Without a register the count moves up to index 2.
    const int reg = named ? WordAt(request, 2) : 0;
    const int count = WordAt(request, named ? 4 : 2);
    // Writing a single byte moves the clock chip's pointer and changes no register. A read without
    // a register carries on from where the pointer stands.
    if (chip && named) {
        clockChip_.Write(QByteArray(1, static_cast<char>(reg)));
    }
    const QByteArray bytes = chip ? clockChip_.Read(count) : QByteArray();
    // With no chip at the address, a request for one byte or more gets this text first and then a
    // reply with the address and register alone.
    if (bytes.size() < count) {
        Answer(TextMessage("I2C: Too few bytes received"));
    }
    const QByteArray reply =
        QByteArray(1, static_cast<char>(address)) + static_cast<char>(reg) + bytes;
    Answer(Sysex(kI2cReply, ToSevenBitPairs(reply)));
}

/// IGNORE leaves a pin's mode and level as they were, and only its reports stop.
void SimulatedCoprocessor::SetPinMode(int pin, int mode) {
    if (pin >= kPinCount || modes_[pin] == kIgnore) {
        return;
    }
    // Any mode but analog ends the channel's reports, and analog starts them.
    if (pin >= kFirstAnalogPin) {
        ReportAnalog(pin - kFirstAnalogPin, mode == kAnalog ? 1 : 0);
    }
    // Pin 13 is bit 5 of port 1, so its mask is 20 in hexadecimal.
    const int bit = 1 << (pin % 8);
    const bool input = mode == kInput || mode == kPullUp;
    inputsOfPort_[pin / 8] = input ? inputsOfPort_[pin / 8] | bit : inputsOfPort_[pin / 8] & ~bit;
    states_[pin] = 0;
    Wire& wire = wires_[WireOf(pin)];
    switch (mode) {
        case kAnalog:
            // A digital pin keeps its old mode and wire here, though its input bit and state are
            // already cleared.
            if (pin >= kFirstAnalogPin) {
                wire = {};
                modes_[pin] = mode;
            }
            return;
        case kInput:
            wire = {};
            modes_[pin] = mode;
            return;
        case kPullUp:
            wire = {.output = false, .high = true};
            modes_[pin] = mode;
            states_[pin] = 1;
            return;
        case kOutput:
            // A pulled-up input therefore stays high as it becomes an output, while a pin that was
            // PWM starts low. The old mode is needed for this, so it is replaced afterwards.
            wire.high = wire.high && modes_[pin] != kPwm;
            wire.output = true;
            modes_[pin] = mode;
            return;
        case kPwm:
            if (IsPwmPin(pin)) {
                wire = {.output = true, .high = false};
                modes_[pin] = mode;
            }
            return;
        case kServo:
            modes_[pin] = mode;
            return;
        case kI2c:
            modes_[pin] = pin == 2 || pin == 3 ? mode : modes_[pin];
            return;
        case kSerial:
            return;
        // IGNORE ends here too, after its analog reports and input bit have been switched off
        // above.
        default:
            Answer(TextMessage("Unknown pin mode"));
    }
}

/// Switching a channel on reports it at once, except during the reset.
void SimulatedCoprocessor::ReportAnalog(int channel, bool on) {
    if (channel >= kChannelCount) {
        return;
    }
    reportedChannels_ =
        on ? reportedChannels_ | (1 << channel) : reportedChannels_ & ~(1 << channel);
    if (on && !resetting_) {
        QByteArray report;
        // A battery at 7.85 V reads 904 on channel 7 and goes out as e7 08 07.
        AppendShortMessage(report, kAnalogMessage | channel, circuits_.Reading(channel));
        Answer(report);
    }
}

/// An input that is written high gets its pull-up.
void SimulatedCoprocessor::WritePort(int port, int levels) {
    // The message sets a whole port: a value of 20 hexadecimal for port 1 raises pin 13 and lowers
    // the port's other outputs. The last port may have fewer than eight pins.
    for (int pin = port * 8; pin < std::min(port * 8 + 8, kPinCount); ++pin) {
        const bool high = ((levels >> (pin % 8)) & 1) != 0;
        if (modes_[pin] == kOutput) {
            wires_[WireOf(pin)].high = high;
        } else if (modes_[pin] == kInput && high && states_[pin] != 1) {
            wires_[WireOf(pin)] = {.output = false, .high = true};
        }
        if (modes_[pin] == kOutput || modes_[pin] == kInput) {
            states_[pin] = high ? 1 : 0;
        }
    }
}

void SimulatedCoprocessor::SetPowerButton(bool down) {
    circuits_.powerButtonDown = down;
    // In other stages the circuit still changes, but no report is sent.
    if (stage_ == Stage::Running) {
        CheckDigitalInputs();
    }
}

/// A port is reported when one of its inputs has changed, or at once when asked for.
void SimulatedCoprocessor::CheckDigitalInputs(bool force, int onlyPort) {
    for (int port = 0; port < kPortCount; ++port) {
        if (!reportsPort_[port] || (onlyPort >= 0 && port != onlyPort)) {
            continue;
        }
        int levels = 0;
        for (int pin = port * 8; pin < std::min(port * 8 + 8, kPinCount); ++pin) {
            levels |= LevelOf(pin) ? 1 << (pin % 8) : 0;
        }
        // Outputs are masked out, so the host does not hear back the levels that it wrote itself.
        levels &= inputsOfPort_[port];
        // When forced, the exchange is skipped, so the next line has to store the levels for later
        // comparisons.
        if (force || std::exchange(lastReported_[port], levels) != levels) {
            lastReported_[port] = levels;
            QByteArray report;
            AppendShortMessage(report, kDigitalMessage | port, levels);
            Answer(report);
        }
    }
}

void SimulatedCoprocessor::SampleAnalog() {
    // Returning before the timer is set ends the chain of samples.
    if (stage_ != Stage::Running || !line_.IsOpen()) {
        return;
    }
    // The two lengths take turns, 18.95 ms on average.
    const Duration interval = std::exchange(longSample_, !longSample_) ? kLongSample : kShortSample;
    nextSample_.Start(interval, [this] { SampleAnalog(); });
    circuits_.RunCooler(interval, IsWarming(), IsCooling());
    for (int channel = 0; channel < kChannelCount; ++channel) {
        // The pin must still be in analog mode, and the host must have asked for its channel.
        if (modes_[kFirstAnalogPin + channel] == kAnalog && (reportedChannels_ >> channel & 1)) {
            AppendShortMessage(outbox_, kAnalogMessage | channel, circuits_.Reading(channel));
        }
    }
    Flush();
}

void SimulatedCoprocessor::UpdateLamps() {
    const std::pair lamps(IsTopLampLit(), IsBottomLampLit());
    // The new pair is stored before the signal, so a receiver that causes another update does not
    // get the same change twice.
    if (std::exchange(lamps_, lamps) != lamps) {
        emit LampsChanged(lamps.first, lamps.second);
    }
}

/// The host never gets an answer inside its own write.
void SimulatedCoprocessor::Answer(const QByteArray& bytes) {
    // The first answer posts the flush, and later ones join it. If a sample flushes first, they go
    // out with its readings.
    if (outbox_.isEmpty()) {
        runtime_.dispatcher().Post(Priority::Normal, this, [this] { Flush(); });
    }
    outbox_ += bytes;
}

void SimulatedCoprocessor::Flush() {
    // The outbox is emptied even when silent, so those answers are lost and do not appear once the
    // silence ends.
    const QByteArray bytes = std::exchange(outbox_, {});
    if (!silent_) {
        line_.Send(bytes);
    }
}

}  // namespace Quorvalette::Simulation
