#pragma once

#include <array>

#include "simulator/BoardCircuits.hpp"
#include "simulator/SimulatedClockChip.hpp"
#include "simulator/SimulatedSerial.hpp"

namespace Quorvalette {
class Runtime;
}

namespace Quorvalette::Simulation {

/// An ATmega32U4 with the standard Firmata firmware, on USB. It was powered up with the board, so
/// its greeting is long past when the host first opens the port; that opening runs the firmware's
/// reset, which makes every pin that cannot be analog a low output, and so lights the top lamp.
class SimulatedCoprocessor : public QObject {
    Q_OBJECT

public:
    explicit SimulatedCoprocessor(Runtime& runtime);

    [[nodiscard]] SerialLine& line() { return line_; }
    [[nodiscard]] SimulatedClockChip& clockChip() { return clockChip_; }
    [[nodiscard]] BoardCircuits& circuits() { return circuits_; }

    /// A silent firmware neither hears nor answers, as one that hangs on its I2C bus: its pins stay
    /// as they are.
    void SetSilent(bool silent) { silent_ = silent; }

    /// A deaf firmware goes on reporting, and misses all that the host says.
    void SetDeaf(bool deaf) { deaf_ = deaf; }

    /// Without the chip, every I2C read comes back empty.
    void SetClockChipPresent(bool present) { clockChipPresent_ = present; }

    /// Holds the button down for a moment, as a finger does.
    void PressPowerButton();

    /// Loses the link and every pin's mode and level; the firmware starts again when the power
    /// comes back, and its reset waits for the host to open the port.
    void PowerCycle();

    /// A reset that keeps the port, such as a brown-out: the firmware starts again and greets.
    void Reset();

    [[nodiscard]] bool IsTopLampLit() const { return Drives(5, false); }
    [[nodiscard]] bool IsBottomLampLit() const { return Drives(10, false); }
    [[nodiscard]] bool IsWarming() const { return Drives(12, true); }
    [[nodiscard]] bool IsCooling() const { return Drives(13, true); }

signals:
    void LampsChanged(bool top, bool bottom);

private:
    static constexpr int kPinCount = 30;
    static constexpr int kPortCount = 4;

    /// One pin of the chip, which may go by two numbers in the firmware.
    struct Wire {
        bool output = false;
        bool high = false;
    };

    enum class Stage { Blinking, AwaitingHost, Running };

    [[nodiscard]] bool Drives(int pin, bool high) const {
        return wires_[pin].output && wires_[pin].high == high;
    }
    [[nodiscard]] bool LevelOf(int pin) const;

    void StartFirmware(bool keepsPort);
    void Blink(int step, bool keepsPort);
    void Greet();
    void ResetPins();
    void Run();

    void Hear(const QByteArray& bytes);
    void Obey(QByteArrayView command);
    void ObeySysex(QByteArrayView message);
    void ObeyI2cRequest(QByteArrayView request);
    void SetPinMode(int pin, int mode);
    void ReportAnalog(int channel, bool on);
    void WritePort(int port, int levels);
    void SetPowerButton(bool down);
    void CheckDigitalInputs(bool force = false, int onlyPort = -1);
    void SampleAnalog();
    void UpdateLamps();

    void Answer(const QByteArray& bytes);
    void Flush();

    Runtime& runtime_;
    SerialLine line_;
    SimulatedClockChip clockChip_;
    BoardCircuits circuits_;
    Timer nextSample_;
    Timer blink_;
    Timer buttonRelease_;

    Stage stage_ = Stage::AwaitingHost;
    std::array<Wire, kPinCount> wires_;
    std::array<int, kPinCount> modes_{};
    std::array<int, kPinCount> states_{};
    int reportedChannels_ = 0;
    std::array<bool, kPortCount> reportsPort_{};
    std::array<int, kPortCount> inputsOfPort_{};
    std::array<int, kPortCount> lastReported_{};
    bool longSample_ = false;
    bool resetting_ = false;
    std::pair<bool, bool> lamps_;
    bool clockChipPresent_ = true;
    bool silent_ = false;
    bool deaf_ = false;
    QByteArray heard_;
    QByteArray command_;
    QByteArray outbox_;
};

}  // namespace Quorvalette::Simulation
