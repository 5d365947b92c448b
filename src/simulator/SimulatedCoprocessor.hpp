#pragma once

#include <array>

#include "simulator/BoardCircuits.hpp"
#include "simulator/SimulatedClockChip.hpp"
#include "simulator/SimulatedSerial.hpp"

namespace Quorvalette {
class Runtime;
}

namespace Quorvalette::Simulation {

/// An ATmega32U4 with the standard Firmata firmware, on USB. Its greeting is long past when the
/// host opens the port.
class SimulatedCoprocessor : public QObject {
    Q_OBJECT

public:
    explicit SimulatedCoprocessor(Runtime& runtime);

    [[nodiscard]] SerialLine& line() { return line_; }
    [[nodiscard]] SimulatedClockChip& clockChip() { return clockChip_; }
    [[nodiscard]] BoardCircuits& circuits() { return circuits_; }

    /// A silent firmware neither hears nor answers.
    void SetSilent(bool silent) { silent_ = silent; }

    /// Holds the button down for a moment, as a finger does.
    void PressPowerButton();

    /// Loses the link and every pin's mode and level.
    void PowerCycle();

    [[nodiscard]] bool IsTopLampLit() const { return Drives(5, false); }
    [[nodiscard]] bool IsBottomLampLit() const { return Drives(10, false); }
    [[nodiscard]] bool IsWarming() const { return Drives(12, true); }
    [[nodiscard]] bool IsCooling() const { return Drives(13, true); }

signals:
    void LampsChanged(bool top, bool bottom);

private:
    static constexpr int kPinCount = 30;

    struct Pin {
        bool input = false;
        bool output = false;
        bool high = false;
        bool reportsAnalog = false;
    };

    [[nodiscard]] bool Drives(int pin, bool high) const {
        return pins_[pin].output && pins_[pin].high == high;
    }

    void Hear(const QByteArray& bytes);
    void Obey(QByteArrayView command);
    void ObeySysex(QByteArrayView message);
    void ObeyI2cRequest(QByteArrayView request);
    void SetPinMode(int pin, int mode);
    void WritePort(int port, int levels);
    void SetPowerButton(bool down);
    void ReportPort(int port);
    void ReportAnalog();
    void UpdateLamps();

    void Answer(const QByteArray& bytes);
    void Flush();

    Runtime& runtime_;
    SerialLine line_;
    SimulatedClockChip clockChip_;
    BoardCircuits circuits_;
    Timer nextReports_;
    Timer buttonRelease_;

    std::array<Pin, kPinCount> pins_;
    std::array<bool, 16> reportsPort_{};
    std::pair<bool, bool> lamps_;
    bool i2cEnabled_ = false;
    bool silent_ = false;
    QByteArray command_;
    QByteArray outbox_;
};

}  // namespace Quorvalette::Simulation
