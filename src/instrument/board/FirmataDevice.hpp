#pragma once

#include <QObject>

#include <array>
#include <bitset>

#include "instrument/board/Firmata.hpp"
#include "platform/Serial.hpp"
#include "runtime/Clock.hpp"

namespace Quorvalette {

enum class PinState { Low, High };

/// A board with the Firmata firmware on one open port: its pins and its I2C bus. It is of no use
/// before DeviceReady, nor ever again after either connection signal. A firmware that starts again
/// while ready greets of its own accord; that is DeviceReset, and its pins are as after power-up.
/// Its reports never pause for long, so a silence of a few of their periods means that it hangs or
/// has started again: that is DeviceSilent. After either, nothing from before counts: the device
/// is asked again until it answers, learns its pins afresh, and is then ready once more.
class FirmataDevice : public QObject {
    Q_OBJECT

public:
    FirmataDevice(Clock& clock, std::unique_ptr<SerialPort> port);

    /// Asks the firmware who it is, since its own greeting may be long past.
    void Begin();
    [[nodiscard]] bool IsReady() const { return state_ == State::Ready; }

    [[nodiscard]] const std::vector<int>& DigitalPins() const { return digitalPins_; }

    /// The pin number of each analog channel.
    [[nodiscard]] const std::vector<int>& AnalogPins() const { return analogPins_; }

    /// An input's levels are reported only from the firmware's own word that it has made the pin
    /// an input; the first such report tells its level even when it is unchanged.
    void SetPinMode(int pin, Firmata::PinMode mode);
    void DigitalWrite(int pin, PinState level);

    /// Makes a pin an output that is high from its first instant, whatever it was before: it goes
    /// through an input with its pull-up, since the firmware keeps an output's level only from a
    /// pin that is an output already.
    void SetHighOutput(int pin);

    void EnableI2c();
    void I2cWrite(quint8 address, const QByteArray& data);
    void I2cRead(quint8 address, int count);

    /// The answer is PinStateReported.
    void QueryPinState(int pin);

signals:
    void DeviceReady();
    void DeviceReset();
    void DeviceSilent();
    void DeviceConnectionFailed(const QString& message);
    void DeviceConnectionLost(const QString& message);

    void AnalogPinUpdated(int channel, int value);
    void DigitalPinUpdated(int pin, Quorvalette::PinState level);
    void I2cReplyEvent(const QByteArray& data);
    void PinStateReported(const Quorvalette::Firmata::PinStateReply& pin);

private:
    enum class State { Opening, Ready, Down };
    using Port = std::bitset<Firmata::kPinsPerPort>;
    using Ports = std::array<Port, Firmata::kPortCount>;

    void Send(const QByteArray& bytes, const QString& what);
    void GoDown(const QString& message);
    void Receive(const QByteArray& bytes);
    void Identify(const Firmata::Message& message);
    void Report(const Firmata::Message& message);
    void ReportChanges(const Firmata::PortReport& report);
    void ConfirmInput(const Firmata::PinStateReply& pin);
    void Restart();
    void OnVersion();
    void ExpectReportWithin(Duration wait);
    void OnSilence();
    void ForgetPins();

    Clock& clock_;
    std::unique_ptr<SerialPort> port_;
    Firmata::Parser parser_;
    State state_ = State::Opening;

    Timer nextQuery_;
    Timer lateAnswers_;
    Timer silence_;
    Instant silenceDue_;
    bool silenceDeferred_ = false;
    int queriesSent_ = 0;
    bool versionKnown_ = false;
    std::vector<int> digitalPins_;
    std::vector<int> analogPins_;

    Ports inputs_;           ///< As the host has set them.
    Ports confirmedInputs_;  ///< Those that the firmware said are inputs.
    Ports knownLevels_;      ///< Those whose level a report has told since.
    Ports inputLevels_;
    Ports outputLevels_;
};

}  // namespace Quorvalette
