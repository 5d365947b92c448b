#include <gmock/gmock.h>

#include <QProcess>

#include "instrument/board/Board.hpp"
#include "model/DeviceProfile.hpp"
#include "platform/linux/LinuxSerial.hpp"
#include "simulator/Simulator.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::BoardCircuits;

/// The firmware in its emulator, on a pseudo-terminal, with the board's inputs at their usual
/// levels.
class Emulator {
public:
    Emulator() {
        process_.start(FIRMWARE_EMULATOR, {FIRMWARE_IMAGE});
        port_ = Answer("pty ");
        const BoardCircuits circuits;
        // A1, A3 and A7 are ADC6, ADC4 and ADC10.
        for (const auto& [channel, adc] : {std::pair{1, 6}, {3, 4}, {7, 10}}) {
            Command(QString("volts %1 %2")
                        .arg(adc)
                        .arg((circuits.Reading(channel) * 5000 + 2500) / 1023));
        }
    }

    ~Emulator() {
        process_.closeWriteChannel();
        process_.waitForFinished(1000);
        process_.kill();
        process_.waitForFinished();
    }

    [[nodiscard]] const QString& Port() const { return port_; }

    void Command(const QString& line) {
        process_.write((line + "\n").toUtf8());
        process_.waitForBytesWritten();
    }

    /// Direction and level of D5, D10, D12 and D13, such as "10" for a low output.
    QString Pins() {
        Command("pins");
        return Answer("pins ");
    }

    QString Clock() {
        Command("clock");
        return Answer("clock ");
    }

private:
    QString Answer(const QString& start) {
        while (process_.waitForReadyRead(5000) || process_.canReadLine()) {
            while (process_.canReadLine()) {
                const QString line = QString::fromUtf8(process_.readLine()).trimmed();
                if (line.startsWith(start)) {
                    return line.mid(start.size());
                }
            }
        }
        ADD_FAILURE() << "The emulator did not answer " << start.toStdString();
        return {};
    }

    QProcess process_;
    QString port_;
};

BoardSettings OnPort(const QString& port) {
    BoardSettings settings;
    settings.coprocessorPort = port;
    return settings;
}

class FirmwareTest : public RealTimeTest {
protected:
    bool Within(Duration limit, const std::function<bool()>& done) {
        return AdvanceUntil(done, limit);
    }

    Emulator emulator;
    Simulation::Simulator simulator{runtime, 1};
    LinuxSerialHost serial;
    Platform platform{
        simulator.platform().files,  simulator.platform().usb,    serial,
        simulator.platform().system, simulator.platform().audio,  simulator.platform().http,
        simulator.platform().udp,    simulator.platform().drives, simulator.platform().wifi};
    DeviceProfile device{1};
    Board board{runtime, platform, device, OnPort(emulator.Port())};
};

TEST_F(FirmwareTest, TheSimulatorAnswersAsTheFirmwareDoes) {
    Advance(2500ms);
    const auto answer = [this](SerialPort& port) {
        QByteArray bytes;
        const QObject scope;
        QObject::connect(&port, &SerialPort::Received, &scope,
                         [&](const QByteArray& received) { bytes += received; });
        port.Write(Firmata::IdentityQueries());
        Advance(300ms);
        return bytes.toHex(' ');
    };
    const auto firmware = serial.Open(emulator.Port(), 1'152'000);
    const auto simulated = simulator.serial().Open("/dev/ttyACM0", 1'152'000);
    ASSERT_TRUE(firmware && simulated);
    const QByteArray expected = answer(*firmware);
    EXPECT_TRUE(expected.startsWith("f9 02 05 f0 6c")) << expected.toStdString();
    EXPECT_EQ(answer(*simulated), expected);
}

TEST_F(FirmwareTest, WorksEveryPinOfTheBoard) {
    bool pressed = false;
    QObject::connect(&board, &Board::PowerButtonPressed, [&] { pressed = true; });
    Advance(2500ms);  // Its greeting goes to nobody.
    board.link().StartArduino();
    ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
    ASSERT_TRUE(Within(1s, [&] { return emulator.Pins() == "D5 11 D10 11 D12 10 D13 10"; }))
        << "Lamps off, cooler outputs low: " << emulator.Pins().toStdString();

    board.lamps().TopLightControl(true);
    EXPECT_TRUE(Within(1s, [&] { return emulator.Pins().startsWith("D5 10 D10 11"); }));
    board.lamps().LightControl({.bottom = true});
    EXPECT_TRUE(Within(1s, [&] { return emulator.Pins().startsWith("D5 11 D10 10"); }));
    board.lamps().ShutOffLights();
    board.cooler().SetDesiredTemperature(5);
    board.cooler().SetCoolerOn(true);
    EXPECT_TRUE(Within(2s, [&] { return emulator.Pins() == "D5 11 D10 11 D12 10 D13 11"; }));

    EXPECT_TRUE(Within(5s, [&] {
        return board.temperature().TemperatureValue() == BoardCircuits::kUsualBoardCelsius &&
               board.battery().IsKnown();
    }));
    EXPECT_NEAR(board.battery().CurrentBatteryValue(), 94, 3);
    EXPECT_NEAR(board.cooler().CoolerTemperature(), BoardCircuits::kAmbientCelsius, 0.3);

    emulator.Command("button 1");
    EXPECT_TRUE(Within(1s, [&] { return pressed; }));
    emulator.Command("button 0");

    emulator.Command("clock 00301203150726");
    board.rtc().ReadRTCTime();
    EXPECT_TRUE(Within(1s, [&] { return board.rtc().RTCTime().isValid(); }));
    EXPECT_EQ(board.rtc().RTCTime(), QDateTime({2026, 7, 15}, {12, 30}, Qt::UTC));
    board.rtc().SetRTCTime(QDateTime({2031, 1, 2}, {3, 4, 5}, Qt::UTC));
    EXPECT_TRUE(Within(1s, [&] { return emulator.Clock().startsWith("050403"); }))
        << emulator.Clock().toStdString();
    EXPECT_TRUE(emulator.Clock().endsWith("020131")) << emulator.Clock().toStdString();
}

TEST_F(FirmwareTest, WaitsForASilentFirmwareAndSetsUpAgainAfterAReset) {
    emulator.Command("deaf 1");
    board.link().StartArduino();
    Advance(3s);
    EXPECT_EQ(emulator.Pins().left(5), "D5 10") << "The reset lit the top lamp.";
    EXPECT_TRUE(board.lamps().LastSwitched().top);

    emulator.Command("deaf 0");
    ASSERT_TRUE(Within(3s, [&] { return board.link().Device() != nullptr; }));
    EXPECT_TRUE(Within(1s, [&] { return emulator.Pins().startsWith("D5 11 D10 11"); }));
    EXPECT_FALSE(board.lamps().LastSwitched().top);

    int readies = 0;
    int boardReadings = 0;
    QObject::connect(&board.link(), &CoprocessorLink::DeviceReady, [&] { ++readies; });
    emulator.Command("reset");
    EXPECT_TRUE(Within(1s, [&] { return emulator.Pins().startsWith("D5 00"); })) << "Restarted.";
    // Its reset lights the top lamp for the moment that the host takes to answer its greeting.
    EXPECT_TRUE(Within(4s, [&] { return emulator.Pins().startsWith("D5 11 D10 11"); }));
    EXPECT_EQ(readies, 1);
    QObject::connect(&board.link(), &CoprocessorLink::AnalogPinUpdated,
                     [&](int channel) { boardReadings += channel == 3 ? 1 : 0; });
    Advance(500ms);
    EXPECT_GT(boardReadings, 10) << "A3 reports again.";
}

}  // namespace
}  // namespace Quorvalette::Testing
