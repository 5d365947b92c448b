/*
 * Runs the board code against the real firmware image, executed by an emulator process and reached
 * through a pseudo-terminal. Emulator steers that process with text lines and copies its lamp
 * reports into the simulated optics, so the simulated spectrometer sees light when the firmware's
 * pins give it. One fixture checks the link, pins and button; the other adds the measuring engine
 * and injects resets, hangs and deafness. Time is real, so limits are upper bounds on waiting. The
 * order of the fixtures' members matters: the emulator needs the optics, and the board needs the
 * emulator's port.
 */
#include <gmock/gmock.h>

#include <QProcess>

#include <deque>
#include <thread>

#include "instrument/board/Board.hpp"
#include "instrument/spectrometer/Exposures.hpp"
#include "instrument/spectrometer/Spectrometer.hpp"
#include "instrument/spectrometer/SpectrometerLink.hpp"
#include "model/AppData.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"
#include "platform/linux/LinuxSerial.hpp"
#include "simulator/Simulator.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using Firmata::PinMode;
using Simulation::BoardCircuits;

/// The firmware in its emulator, on a pseudo-terminal, with the board's inputs at their usual
/// levels. Its lamp pins light the simulated optics.
class Emulator {
public:
    // Blocks until the emulator has printed its terminal's name, so Port is ready afterwards. The
    // optics are held by reference and must outlive this object.
    explicit Emulator(Simulation::Optics& optics) : optics_(optics) {
        // Lamp reports come unasked, so they are taken whenever output is noticed, not just while
        // someone waits for an answer.
        QObject::connect(&process_, &QProcess::readyReadStandardOutput, [this] { Take(); });
        process_.start(FIRMWARE_EMULATOR, {FIRMWARE_IMAGE});
        port_ = Answer("pty ");
        const BoardCircuits circuits;
        // A1, A3 and A7 are ADC6, ADC4 and ADC10.
        for (const auto& [channel, adc] : {std::pair{1, 6}, {3, 4}, {7, 10}}) {
            // Turns a 10-bit reading into millivolts at 5 V. The added 2500 aims at the middle of
            // a step, as fractions are cut off: 100 gives 491 mV, which converts back to 100.46
            // and so to 100, whereas 500000 / 1023 would give 488 and read as 99.
            Command(QString("volts %1 %2")
                        .arg(adc)
                        .arg((circuits.Reading(channel) * 5000 + 2500) / 1023));
        }
    }

    // The connection goes first, so that output arriving during the waits no longer touches the
    // optics. Closing standard input makes the emulator exit by itself, even while hung, because
    // it goes on polling that input; the kill is for one that has not ended within a second.
    ~Emulator() {
        QObject::disconnect(&process_, nullptr, nullptr, nullptr);
        process_.closeWriteChannel();
        process_.waitForFinished(1000);
        process_.kill();
        process_.waitForFinished();
    }
    Q_DISABLE_COPY_MOVE(Emulator)

    [[nodiscard]] const QString& Port() const { return port_; }

    /// Returns once the emulator has taken it, since it reads the firmware's port at once and its
    /// own input a byte at a time.
    void Command(const QString& line) {
        // Lines are obeyed in order, so the reply to the pins query that follows proves that this
        // one has been carried out.
        Send(line);
        (void)Pins();
    }

    /// Direction and level of D5, D10, D12 and D13, such as "10" for a low output.
    QString Pins() {
        Send("pins");
        return Answer("pins ");
    }

    /// How often a lamp went from dark to lit.
    [[nodiscard]] int Lightings() {
        // Counts the reports received by now and does not wait for further ones.
        Take();
        return lightings_;
    }

    QString Clock() {
        Send("clock");
        return Answer("clock ");
    }

private:
    void Send(const QString& line) {
        process_.write((line + "\n").toUtf8());
        process_.waitForBytesWritten();
    }

    // Finds the oldest line with this start, then drops it and the lines before it, so that a
    // later question cannot pick up an outdated reply. The five seconds apply to each wait for new
    // output, not to the whole search. Without an answer it records a failure and returns an empty
    // text, and the test goes on.
    QString Answer(const QString& start) {
        do {
            Take();
            const auto line = std::ranges::find_if(
                lines_, [&](const QString& candidate) { return candidate.startsWith(start); });
            if (line != lines_.end()) {
                QString answer = line->mid(start.size());
                lines_.erase(lines_.begin(), line + 1);
                return answer;
            }
        } while (process_.waitForReadyRead(5000) || process_.canReadLine());
        ADD_FAILURE() << "The emulator did not answer " << start.toStdString();
        return {};
    }

    void Take() {
        while (process_.canReadLine()) {
            const QString line = QString::fromUtf8(process_.readLine()).trimmed();
            if (line.startsWith("lamps ")) {
                const bool top = line.section(' ', 1, 1) == "1";
                const bool bottom = line.section(' ', 2, 2) == "1";
                // Must come before the two assignments below, because it compares with the
                // previous state: from dark, "lamps 1 1" adds 2, and repeating it adds nothing.
                lightings_ += (top && !optics_.topLampLit ? 1 : 0) +
                              (bottom && !optics_.bottomLampLit ? 1 : 0);
                optics_.topLampLit = top;
                optics_.bottomLampLit = bottom;
            } else {
                lines_.push_back(line);
            }
        }
    }

    Simulation::Optics& optics_;
    int lightings_ = 0;
    QProcess process_;
    QString port_;
    std::deque<QString> lines_;
};

/// The simulated board, but for the serial ports, which are this machine's own.
Platform WithSerial(const Platform& simulated, SerialHost& serial) {
    // Filled by position, with the serial host in third place.
    return {simulated.files, simulated.usb, serial,           simulated.system, simulated.audio,
            simulated.http,  simulated.udp, simulated.drives, simulated.wifi};
}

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

    // Destroyed from the bottom up: the board goes before the emulator whose terminal it uses, and
    // the emulator before the optics it writes to.
    Simulation::Simulator simulator{runtime, 1};
    Emulator emulator{simulator.optics()};
    LinuxSerialHost serial;
    Platform platform = WithSerial(simulator.platform(), serial);
    DeviceProfile device{1};
    Board board{runtime, platform, device, OnPort(emulator.Port())};
};

TEST_F(FirmwareTest, TheSimulatorAnswersAsTheFirmwareDoes) {
    // Gives the firmware time to start. The emulator passes nothing on until the host has written
    // something, so the greeting cannot get mixed into the answers below.
    Advance(2500ms);
    const auto answer = [this](SerialPort& port, const QByteArray& question) {
        QByteArray bytes;
        // Ends the connection when the lambda returns; otherwise a later report would be appended
        // to a byte array that no longer exists.
        const QObject scope;
        QObject::connect(&port, &SerialPort::Received, &scope,
                         [&](const QByteArray& received) { bytes += received; });
        port.Write(question);
        Advance(300ms);
        return bytes.toHex(' ');
    };
    const auto firmware = serial.Open(emulator.Port(), 1'152'000);
    const auto simulated = simulator.serial().Open("/dev/ttyACM0", 1'152'000);
    ASSERT_TRUE(firmware && simulated);
    const QByteArray identity = answer(*firmware, Firmata::IdentityQueries());
    // A Firmata version report, f9 with 2 and 5, followed by the start of the capability response.
    EXPECT_TRUE(identity.startsWith("f9 02 05 f0 6c")) << identity.toStdString();
    EXPECT_EQ(answer(*simulated, Firmata::IdentityQueries()), identity);

    // A lamp's pin after the reset, as an output written high, ignored, and beyond the last pin.
    const QByteArray pins = Firmata::PinStateQuery(10) + Firmata::SetPinMode(5, PinMode::Output) +
                            Firmata::WritePort(0, 0x20) + Firmata::PinStateQuery(5) +
                            Firmata::SetPinMode(5, PinMode::Ignored) + Firmata::PinStateQuery(5) +
                            Firmata::PinStateQuery(40);
    const QByteArray states = answer(*firmware, pins);
    // A pin state reply: pin 5, mode 1 for output, state 1. The 0x20 written to port 0 is bit 5,
    // which is that pin.
    EXPECT_TRUE(states.contains("f0 6e 05 01 01 f7")) << states.toStdString();
    EXPECT_EQ(answer(*simulated, pins), states);
}

TEST_F(FirmwareTest, WorksEveryPinOfTheBoard) {
    bool pressed = false;
    QObject::connect(&board, &Board::PowerButtonPressed, [&] { pressed = true; });
    Advance(2500ms);  // Its greeting goes to nobody.
    board.link().StartArduino();
    ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
    ASSERT_TRUE(Within(3s, [&] { return emulator.Pins() == "D5 11 D10 11 D12 10 D13 10"; }))
        << "Lamps off, cooler outputs low: " << emulator.Pins().toStdString();

    // A lamp lights when its output is low, so D5 goes from 11 to 10 while D10 stays at 11.
    board.lamps().TopLightControl(true);
    EXPECT_TRUE(Within(3s, [&] { return emulator.Pins().startsWith("D5 10 D10 11"); }));
    // Naming the bottom lamp alone also puts the top one out.
    board.lamps().LightControl({.bottom = true});
    EXPECT_TRUE(Within(3s, [&] { return emulator.Pins().startsWith("D5 11 D10 10"); }));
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
    EXPECT_TRUE(Within(3s, [&] { return pressed; }));
    emulator.Command("button 0");

    // Two digits per register, from the seconds upwards: 00 s, 30 min, 12 h and, after the fourth
    // pair, day 15, month 07 and year 26.
    emulator.Command("clock 00301203150726");
    board.rtc().ReadRTCTime();
    EXPECT_TRUE(Within(3s, [&] { return board.rtc().RTCTime().isValid(); }));
    EXPECT_EQ(board.rtc().RTCTime(), QDateTime({2026, 7, 15}, {12, 30}, Qt::UTC));
    board.rtc().SetRTCTime(QDateTime({2031, 1, 2}, {3, 4, 5}, Qt::UTC));
    // The same register order makes 03:04:05 read as 050403. The date at the end is checked
    // separately, which leaves the fourth pair out.
    EXPECT_TRUE(Within(3s, [&] { return emulator.Clock().startsWith("050403"); }))
        << emulator.Clock().toStdString();
    EXPECT_TRUE(emulator.Clock().endsWith("020131")) << emulator.Clock().toStdString();
}

TEST_F(FirmwareTest, WaitsForASilentFirmwareAndSetsUpAgainAfterAReset) {
    // While deaf, the emulator reads the host's bytes and throws them away, but the firmware runs
    // on and keeps reporting.
    emulator.Command("deaf 1");
    board.link().StartArduino();
    Advance(3s);
    EXPECT_EQ(emulator.Pins().left(5), "D5 10") << "The reset lit the top lamp.";
    // Before a set-up has got through, the host already reckons with the top lamp that the reset
    // lights; after the set-up it must count it as off.
    EXPECT_TRUE(board.lamps().LastSwitched().top);

    emulator.Command("deaf 0");
    ASSERT_TRUE(Within(3s, [&] { return board.link().Device() != nullptr; }));
    EXPECT_TRUE(Within(3s, [&] { return emulator.Pins().startsWith("D5 11 D10 11"); }));
    EXPECT_FALSE(board.lamps().LastSwitched().top);

    // Connected after the first set-up, so the count covers the reset alone.
    int readies = 0;
    int boardReadings = 0;
    QObject::connect(&board.link(), &CoprocessorLink::DeviceReady, [&] { ++readies; });
    emulator.Command("reset");
    // A chip reset turns the pins into inputs, hence direction 0 until the firmware configures
    // them again.
    EXPECT_TRUE(Within(3s, [&] { return emulator.Pins().startsWith("D5 00"); })) << "Restarted.";
    // Its reset lights the top lamp for the moment that the host takes to answer its greeting.
    EXPECT_TRUE(Within(4s, [&] { return emulator.Pins().startsWith("D5 11 D10 11"); }));
    EXPECT_EQ(readies, 1);
    QObject::connect(&board.link(), &CoprocessorLink::AnalogPinUpdated,
                     [&](int channel) { boardReadings += channel == 3 ? 1 : 0; });
    Advance(500ms);
    EXPECT_GT(boardReadings, 10) << "A3 reports again.";
}

/// The screen's thread may be busy for a while, and the firmware may start again meanwhile: the
/// reports from before, and the battery's pin hand-back, must make no press of it.
TEST_F(FirmwareTest, AResetWhileTheHostIsBusyPressesNothingAndTheButtonStillWorks) {
    int presses = 0;
    QObject::connect(&board, &Board::PowerButtonPressed, [&] { ++presses; });
    Advance(2500ms);
    board.link().StartArduino();
    ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
    ASSERT_TRUE(Within(8s, [&] { return board.battery().IsKnown(); }));
    // The delay into the battery's cycle, then how long the host sleeps before and after the
    // reset. In the second row it waits 700 ms, handles nothing for 300 ms, resets the firmware,
    // and handles nothing for 2 s more.
    for (const auto& [phase, before, after] : {std::tuple{0ms, 100ms, 900ms},
                                               {700ms, 300ms, 2s},
                                               {1400ms, 50ms, 500ms},
                                               {2100ms, 400ms, 4s}}) {
        SCOPED_TRACE(QString("%1 ms into the battery's cycle").arg(phase.count()).toStdString());
        Advance(phase);
        // Blocks the thread, unlike Advance, so that reports from before the reset are still
        // waiting when the host resumes.
        std::this_thread::sleep_for(before);
        emulator.Command("reset");
        std::this_thread::sleep_for(after);
        ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
        Advance(6s);
        EXPECT_EQ(presses, 0) << "A press that nobody made.";
        // A false press has been reported above and must not count against the next phase as well.
        presses = 0;
    }
    emulator.Command("button 1");
    EXPECT_TRUE(Within(4s, [&] { return presses > 0; })) << "The button does nothing.";
    emulator.Command("button 0");
    Advance(3s);
    EXPECT_EQ(presses, 1);
}

TEST_F(FirmwareTest, NoSetUpLightsALamp) {
    Advance(2500ms);
    // The firmware's own reset may have lit lamps before the host spoke; the set-up must add
    // nothing to that number.
    const int litByItsReset = emulator.Lightings();
    board.link().StartArduino();
    ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
    ASSERT_TRUE(Within(3s, [&] { return emulator.Pins().startsWith("D5 11 D10 11"); }));
    EXPECT_EQ(emulator.Lightings(), litByItsReset) << "The first set-up lit a lamp.";

    for (const char* fault : {"deaf", "hang", "reset"}) {
        SCOPED_TRACE(fault);
        // The firmware's own reset lights its lamps before the host is heard.
        const int beforeFault = emulator.Lightings();
        // For the reset the firmware is made deaf first, so that the host cannot set it up before
        // the count is taken below.
        emulator.Command(QString(fault) == "reset" ? "deaf 1" : QString("%1 1").arg(fault));
        if (QString(fault) == "reset") {
            emulator.Command("reset");
            // A loaded machine may hold the emulated chip back: the reset has to have happened.
            ASSERT_TRUE(Within(10s, [&] { return emulator.Lightings() > beforeFault; }));
        }
        Advance(3s);
        // Taken while the host is still unheard, so lightings from the fault itself are left out
        // and a rise points to the set-up.
        const int before = emulator.Lightings();
        emulator.Command(QString(fault) == "hang" ? "hang 0" : "deaf 0");
        ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
        EXPECT_TRUE(Within(3s, [&] { return emulator.Pins().startsWith("D5 11 D10 11"); }));
        EXPECT_EQ(emulator.Lightings(), before) << "The set-up lit a lamp.";
    }
}

TEST_F(FirmwareTest, AButtonHeldWhileTheLinkReturnsIsOnePress) {
    int presses = 0;
    QObject::connect(&board, &Board::PowerButtonPressed, [&] { ++presses; });
    Advance(2500ms);
    board.link().StartArduino();
    ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
    Advance(1s);
    for (const char* fault : {"deaf", "hang", "reset"}) {
        SCOPED_TRACE(fault);
        const bool reset = QString(fault) == "reset";
        emulator.Command(reset ? "deaf 1" : QString("%1 1").arg(fault));
        Advance(500ms);
        // Pressed while the link is disturbed: a deaf firmware can still report it, a hung one not
        // until it runs again. Either way it must add up to one press.
        emulator.Command("button 1");
        if (reset) {
            emulator.Command("reset");
        }
        Advance(2s);
        emulator.Command(QString(fault) == "hang" ? "hang 0" : "deaf 0");
        ASSERT_TRUE(Within(10s, [&] { return board.link().Device() != nullptr; }));
        EXPECT_TRUE(Within(4s, [&] { return presses > 0; })) << "The held button was missed.";
        Advance(6s);  // Past two of the battery's hand-backs of the pin.
        emulator.Command("button 0");
        Advance(1s);
        EXPECT_EQ(presses, 1);
        presses = 0;
    }
}

/// The engine measures by the light of the firmware's own pins, over the simulated spectrometer.
class FirmwareMeasurement : public RealTimeTest {
protected:
    FirmwareMeasurement() {
        appData.CalibrationSettings = Simulation::FactoryCalibration(0);
        AppSettings& settings = appData.ApplicationSettings;
        settings.Mode = Modes::Transmittance;
        // A fixed exposure, so these runs do not search for one; the last test switches the search
        // on.
        settings.AutoIntegrationToggled = false;
        settings.IntegrationTime = 100;
        settings.ScansToAverage = 4;
        spectrometerLink.Connect();
        Advance(2500ms);
        board.link().StartArduino();
        // EXPECT, because ASSERT returns from the function on failure in a way that a constructor
        // does not allow.
        EXPECT_TRUE(AdvanceUntil([this] { return Ready(); }, 10s));
        Advance(500ms);
    }

    bool Ready() { return board.link().Device() != nullptr && spectrometerLink.IsReady(); }

    /// What a run delivers within the limit, if anything.
    MeasurementPtr Measured(Task<MeasurementPtr> run, Duration limit) {
        EXPECT_TRUE(AdvanceUntil([&] { return run.isReady(); }, limit));
        // Takes the result of a finished task without suspending, and throws if the task ended in
        // an exception. A run that is not ready by the limit gives null, and the task is destroyed
        // on return.
        return run.isReady() ? run.operator co_await().await_resume() : nullptr;
    }

    /// The leaf's transmittance at 800 nm, or its reflectance.
    static double At800(const MeasurementPtr& measurement) {
        // Needs a measurement that holds one of the two, as the reflectance is taken unchecked.
        const auto& spectrum = measurement->TransmittanceData ? measurement->TransmittanceData
                                                              : measurement->ReflectanceData;
        return spectrum->AdjustedValues[NearestPixel(spectrum->Wavelengths, 800)];
    }

    bool LampsOff() { return emulator.Pins().startsWith("D5 11 D10 11"); }

    Simulation::Simulator simulator{runtime, 0};
    Emulator emulator{simulator.optics()};
    LinuxSerialHost serial;
    Platform platform = WithSerial(simulator.platform(), serial);
    DeviceProfile device{0};
    AppData appData;
    Board board{runtime, platform, device, OnPort(emulator.Port())};
    SpectrometerLink spectrometerLink{runtime, platform.usb, platform.system, device};
    // The tests change appData after this is built and expect the next run to follow it.
    Spectrometer engine{runtime, spectrometerLink, board.lamps(), device, appData};
};

TEST_F(FirmwareMeasurement, MeasuresByTheLightOfEachLampAndPutsItOut) {
    // Pairs each mode with the lamp that must light for it: top for transmittance, bottom for
    // reflectance.
    for (const auto& [mode, lit] :
         {std::pair{QString(Modes::Transmittance), &Simulation::Optics::topLampLit},
          {Modes::Reflectance, &Simulation::Optics::bottomLampLit}}) {
        SCOPED_TRACE(QString(mode).toStdString());
        appData.ApplicationSettings.Mode = mode;
        Task<MeasurementPtr> run = engine.StartMeasurement();
        EXPECT_TRUE(AdvanceUntil([&, lit = lit] { return simulator.optics().*lit; }, 3s));
        const MeasurementPtr measurement = Measured(std::move(run), 10s);
        ASSERT_TRUE(measurement);
        EXPECT_GT(At800(measurement), 1) << "It was measured in the dark.";
        EXPECT_TRUE(AdvanceUntil([this] { return LampsOff(); }, 3s)) << "A lamp was left lit.";
    }
}

TEST_F(FirmwareMeasurement, DeliversNoDarknessAfterAResetAHangOrDeafness) {
    const struct {
        const char* fault;
        std::optional<Duration> afterLighting;  ///< Otherwise before the run.
        Duration lasting;                       ///< Nothing for a reset.
    } cases[] = {
        {"reset", 700ms, 0s}, {"reset", 1300ms, 0s}, {"hang", 500ms, 2s},
        {"hang", {}, 2s},     {"deaf", {}, 2s},
    };
    for (const auto& [fault, afterLighting, lasting] : cases) {
        // The count is in nanoseconds, so dividing by a million gives the milliseconds shown; -1
        // marks a fault that began before the run.
        SCOPED_TRACE(QString("%1 %2 ms after the lamp lit")
                         .arg(fault)
                         .arg(afterLighting ? afterLighting->count() / 1'000'000 : -1)
                         .toStdString());
        // Sends "hang 1" or "deaf 1" for a fault that lasts, and a plain "reset" otherwise. A deaf
        // firmware keeps reporting, so there is no silence to notice; for the other two the host
        // must consider the lamps unlit within 300 ms.
        const auto begin = [&, fault = fault, lasting = lasting] {
            emulator.Command(lasting > 0s ? QString("%1 1").arg(fault) : QString(fault));
            if (QString(fault) != "deaf") {
                EXPECT_TRUE(AdvanceUntil([this] { return !board.lamps().Lit(); }, 300ms))
                    << "The firmware's silence went unnoticed.";
            }
        };
        if (!afterLighting) {
            begin();
            Advance(200ms);
        }
        Task<MeasurementPtr> run = engine.StartMeasurement();
        if (afterLighting) {
            ASSERT_TRUE(AdvanceUntil([this] { return simulator.optics().topLampLit; }, 3s));
            // Counted from the moment the optics saw light, so the fault falls after the lamp has
            // lit and not into the wait for it.
            Advance(*afterLighting);
            begin();
        }
        if (lasting > 0s) {
            // A fault from before the run has by then lasted about 2.2 s, the 200 ms above
            // included, and the run has started in the midst of it.
            Advance(lasting);
            emulator.Command(QString("%1 0").arg(fault));
        }
        // Nothing restarts the run here: it has to recover by itself, and 20 s leave time for
        // that.
        const MeasurementPtr measurement = Measured(std::move(run), 20s);
        ASSERT_TRUE(measurement);
        EXPECT_GT(At800(measurement), 1) << "It was measured in the dark.";
        EXPECT_TRUE(AdvanceUntil([this] { return LampsOff(); }, 3s)) << "A lamp was left lit.";
    }
}

/// A firmware that hears nothing goes on reporting: its lamps stay dark, and nothing may search in
/// the dark for a time that light would give.
TEST_F(FirmwareMeasurement, AStepOrMeasurementThatTheFirmwareDoesNotHearEndsAtOnce) {
    emulator.Command("deaf 1");
    Advance(200ms);
    Task<SpectrometerData> step = engine.LightMeasurement(Modes::Transmittance);
    ASSERT_TRUE(AdvanceUntil([&] { return step.isReady(); }, 5s)) << "It searched in the dark.";
    // Resuming the finished step rethrows what ended it.
    EXPECT_THROW(step.operator co_await().await_resume(), LampFailure);

    // Turns on the exposure search, which must not run in darkness: the engine has to name the
    // lamps as its obstacle instead.
    appData.ApplicationSettings.AutoIntegrationToggled = true;
    bool waitingForLamps = false;
    QObject::connect(&engine, &Spectrometer::ObstacleChanged, [&](Spectrometer::Obstacle obstacle) {
        waitingForLamps = obstacle == Spectrometer::Obstacle::Lamps;
    });
    Task<MeasurementPtr> run = engine.StartMeasurement();
    EXPECT_TRUE(AdvanceUntil([&] { return waitingForLamps; }, 5s)) << "It searched in the dark.";
    engine.StopMeasurement();
    // A stopped run delivers null, but it still has to finish within the limit, which Measured
    // checks.
    EXPECT_FALSE(Measured(std::move(run), 5s));
    EXPECT_FALSE(simulator.optics().topLampLit || simulator.optics().bottomLampLit);
}

}  // namespace
}  // namespace Quorvalette::Testing
