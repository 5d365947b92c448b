/*
 * Runs the whole instrument against a simulated board: co-processor, serial ports, battery, clock
 * chip, GPS and system scripts. A test sets a fault or a circuit value, moves time on with
 * Advance, and then compares what Board believes with what the simulated hardware does. Time moves
 * only when a test moves it, so limits can be checked to the millisecond. The logged list is part
 * of most expectations, because a lasting fault should be reported once and not at every retry.
 */
#include <gmock/gmock.h>

#include "model/BoardFolder.hpp"
#include "runtime/VirtualClock.hpp"
#include "support/InstrumentTest.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::Fault;
using Simulation::SerialLine;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::ResultOf;
using testing::SizeIs;
using Request = Simulation::SimulatedSystem::ShutdownRequest;

auto EndsWith(const char* end) {
    return ResultOf([](const QString& text) { return text.toStdString(); }, testing::EndsWith(end));
}

// Starts nothing by itself, so that a test can prepare faults and circuit values before the link
// first opens. CoolerTest passes another device type to get a board with a cooler.
class BoardTest : public InstrumentTest {
protected:
    explicit BoardTest(int deviceType = 0) : InstrumentTest(deviceType) {
        // Keeps the receiver from setting the clock.
        simulator.gps().SetFix(false);
        // Connected before any start, so the very first bytes to the co-processor are recorded
        // too.
        QObject::connect(&coprocessor.line(), &SerialLine::Written,
                         [this](const QByteArray& bytes) { written += bytes; });
    }

    // Counts from the beginning of the test, so the numbers expected in a loop are running totals.
    int Runs(BoardScript script) { return simulator.system().RunCount(script); }
    // Asks the simulated hardware, whereas Lamps::Lit() tells what the board knows. The two can
    // differ while the link is down.
    bool AnyLampLit() { return coprocessor.IsTopLampLit() || coprocessor.IsBottomLampLit(); }
    QDateTime Now() { return runtime.clock().UtcNow(); }

    Simulation::SimulatedCoprocessor& coprocessor = simulator.coprocessor();
    Board& board = instrument.board();
    QByteArray written;
};

class CoolerTest : public BoardTest {
protected:
    CoolerTest() : BoardTest(1) {}

    /// Feeds one reading until both averages hold nothing else.
    void Hold(int reading) {
        for (int count = 0; count < 32; ++count) {
            cooler.CheckCoolerTemperature(reading);
        }
    }

    Cooler& cooler = board.cooler();
};

TEST_F(BoardTest, SetsUpThePinsAndLeavesTheLampsOff) {
    StartInstrument();
    // f4 sets a pin's mode, and 90 or 91 writes eight pins at once. 91 04 00 raises bit 2 of the
    // second port, which is pin 10 or 0a; 90 20 00 raises bit 5 of the first, pin 5. High is off
    // for both lamps.
    const QByteArray setUp = QByteArray::fromHex(
        // Lamps off first, since the reset lit one, and high before they are outputs: an input
        // written high takes its pull-up, which an output keeps.
        "f40a00 910400 f40a01 910400 f40500 902000 f40501 902000"
        "f4127f");  // Then all pins are ignored, the first analog one first.
    const QByteArray rest = QByteArray::fromHex(
        "f41d7f"                       // The last of all pins is ignored.
        "f40600 f06d06f7 d001"         // The button, and the firmware's word that it is an input.
        "f40501 f40a01"                // Lamps.
        "f41502 f41902 f41301"         // A3, A7 and the unused A1.
        "910400 910400"                // Cooler outputs low.
        "f40a01 910400 f40501 902000"  // Both lamps written off again.
        "f40206 f40306 f0780000f7");   // I2C.
    // Appending the next ignored pin, 13 after 12, shows that nothing comes between the lamps and
    // the ignoring of all pins.
    EXPECT_TRUE(written.contains(setUp + QByteArray::fromHex("f4137f")))
        << written.toHex(' ').toStdString();
    EXPECT_TRUE(written.contains(rest)) << written.toHex(' ').toStdString();
    EXPECT_FALSE(AnyLampLit());
    EXPECT_EQ(Runs(BoardScript::FixDisplay), 1);
    EXPECT_EQ(board.cooler().Text(), "");

    written.clear();
    // Starting a link that already runs must not send the set-up again.
    board.link().StartArduino();
    EXPECT_EQ(written, "");
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(BoardTest, SwitchesEachLampAloneAndOnlyOverALiveLink) {
    board.lamps().TopLightControl(true);
    // Without a link the state of the lamps is unknown, so Lit() is empty instead of reporting
    // them off.
    EXPECT_FALSE(board.lamps().Lit());
    StartInstrument();
    board.lamps().TopLightControl(true);
    EXPECT_TRUE(simulator.optics().topLampLit);
    EXPECT_FALSE(simulator.optics().bottomLampLit);
    // The structure describes both lamps at once: the top one is left out, hence false, and goes
    // dark.
    board.lamps().LightControl({.bottom = true});
    EXPECT_FALSE(simulator.optics().topLampLit);
    EXPECT_TRUE(simulator.optics().bottomLampLit);

    simulator.SetFault(Fault::LinkLost);
    board.lamps().ShutOffLights();
    Advance(1min);
    EXPECT_FALSE(board.lamps().Lit());
    // The order to switch off could not be delivered, so the last switching that counts is still
    // the one that lit the bottom lamp.
    EXPECT_TRUE(board.lamps().LastSwitched().bottom);
    EXPECT_THAT(logged, ElementsAre(EndsWith("_DeviceConnectionLost")));
    EXPECT_EQ(Runs(BoardScript::RestartUsbDevices), 0);
}

TEST_F(BoardTest, KeepsAskingAFirmwareThatIsStillStarting) {
    coprocessor.SetSilent(true);
    instrument.Start();
    // Four seconds of silence are still within the time a starting firmware is given, so no
    // failure is logged.
    Advance(4s);
    coprocessor.SetSilent(false);
    Advance(1s);
    EXPECT_TRUE(board.lamps().Lit());
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(BoardTest, CountsTheLampsAsLitFromTheOpeningOfThePortUntilSwitchedOff) {
    coprocessor.SetSilent(true);
    instrument.Start();
    EXPECT_TRUE(coprocessor.IsTopLampLit());
    // Opening the port resets the co-processor, which lights a lamp before any command can arrive.
    // Until the set-up has switched them off, both lamps therefore count as lit, while Lit() stays
    // empty for want of a working link.
    EXPECT_EQ(board.lamps().LastSwitched(), (LitLamps{.top = true, .bottom = true}));
    EXPECT_FALSE(board.lamps().Lit());

    Advance(30s);
    coprocessor.SetSilent(false);
    // By now the attempt has failed once and the USB devices were restarted. The link must come up
    // without another call to Start.
    ASSERT_TRUE(AdvanceUntil([this] { return board.lamps().Lit().has_value(); }, 12s));
    EXPECT_FALSE(AnyLampLit());
    EXPECT_EQ(board.lamps().LastSwitched(), LitLamps{});
    EXPECT_THAT(logged, ElementsAre(EndsWith(" Arduino_DeviceConnectionFailed")));
    EXPECT_EQ(Runs(BoardScript::RestartUsbDevices), 1);
}

TEST_F(BoardTest, FindsALostLinkAgainWithinASecondAndMeasuresOn) {
    std::vector<Duration> waited;
    Instant available;
    // Measures each opening from the moment the port could be opened again.
    QObject::connect(&coprocessor.line(), &SerialLine::Opened,
                     [&] { waited.push_back(runtime.clock().Now() - available); });
    StartInstrument();
    // Drops the opening at the start, which had no such moment to be measured from.
    waited.clear();
    auto measurement = instrument.spectrometer().StartMeasurement();
    ASSERT_TRUE(AdvanceUntil([this] { return AnyLampLit(); }));
    // The first loss ends with a port that is free at once. After the second the port is back but
    // locked for ten seconds, so the wait counts from the unlocking. An opening that succeeded
    // despite the lock would add a third entry.
    for (const bool locked : {false, true}) {
        simulator.SetFault(Fault::LinkLost);
        Advance(10s);
        coprocessor.line().SetLocked(locked);
        simulator.SetFault(Fault::LinkLost, false);
        available = runtime.clock().Now();
        Advance(10s);
        coprocessor.line().SetLocked(false);
        available = locked ? runtime.clock().Now() : available;
        Advance(10s);
    }
    // The measurement began before both losses and still has to finish, with the lamps off
    // afterwards.
    EXPECT_TRUE(Await(std::move(measurement)));
    EXPECT_FALSE(AnyLampLit());
    EXPECT_EQ(board.lamps().LastSwitched(), LitLamps{});
    EXPECT_THAT(waited, ElementsAre(testing::Le(1s), testing::Le(1s)));
    EXPECT_EQ(
        std::ranges::count_if(
            logged, [](const QString& place) { return place.endsWith("_DeviceConnectionLost"); }),
        2);
    EXPECT_EQ(Runs(BoardScript::RestartUsbDevices), 0);
}

TEST_F(BoardTest, SetsEverythingUpAgainAfterAResetThatKeepsThePort) {
    int readies = 0;
    int boardReadings = 0;
    QObject::connect(&board.link(), &CoprocessorLink::DeviceReady, [&] { ++readies; });
    QObject::connect(&board.link(), &CoprocessorLink::AnalogPinUpdated,
                     [&](int channel) { boardReadings += channel == 3 ? 1 : 0; });
    StartInstrument();
    Advance(5s);
    EXPECT_EQ(readies, 1) << "Late answers to the first queries are no reset.";

    coprocessor.Reset();
    EXPECT_FALSE(AnyLampLit());
    Advance(3s);
    EXPECT_FALSE(AnyLampLit());
    EXPECT_EQ(readies, 2);
    // Counts afresh, so that only reports arriving after the second set-up matter. At Firmata's
    // usual interval of 19 ms about 52 come in a second, so more than 40 means the normal rate is
    // back.
    boardReadings = 0;
    Advance(1s);
    EXPECT_GT(boardReadings, 40);
    EXPECT_TRUE(Await(instrument.spectrometer().StartMeasurement()));
    EXPECT_THAT(logged, ElementsAre(EndsWith("_DeviceConnectionLost"))) << "Its blink is silent.";
}

TEST_F(BoardTest, WatchdogNoticesASleepInItsFirstWait) {
    instrument.Start();
    Advance(10s);
    simulator.SetFault(Fault::Sleep);
    Advance(10s);
    EXPECT_EQ(Runs(BoardScript::RestartUsbDevices), 1);
}

TEST_F(BoardTest, ASilenceOfAFewReportsPutsTheLampsOutOfReachUntilTheyAreSetUpAgain) {
    StartInstrument();
    board.lamps().TopLightControl(true);
    Advance(1s);
    coprocessor.SetSilent(true);
    // At one report every 19 ms, 120 ms are about six missing reports.
    EXPECT_TRUE(AdvanceUntil([this] { return !board.lamps().Lit(); }, 120ms));
    EXPECT_EQ(board.link().Device(), nullptr);
    Advance(1min);
    EXPECT_THAT(logged, ElementsAre(EndsWith("_DeviceConnectionLost")));

    coprocessor.SetSilent(false);
    EXPECT_TRUE(AdvanceUntil([this] { return board.lamps().Lit().has_value(); }, 12s));
    // The top lamp was on before the silence, but the new set-up leaves both off and does not
    // restore it.
    EXPECT_EQ(board.lamps().Lit(), LitLamps());
    EXPECT_FALSE(AnyLampLit()) << "Not set up again.";
    EXPECT_THAT(logged, SizeIs(1));
}

TEST_F(BoardTest, ASilenceNoticedOnlyAfterABusySpellWaitsForTheReportsLeftUnread) {
    StartInstrument();
    board.lamps().TopLightControl(true);
    Advance(1s);
    // A stop request cannot be withdrawn, so this token also betrays a brief loss that Lit() would
    // no longer show afterwards.
    const std::stop_token watch = board.lamps().Watch();
    // The screen's thread is busy past the silence's deadline, while the reports pile up unread.
    coprocessor.SetSilent(true);
    // Jump moves the clock without letting anything run in between. The following millisecond then
    // finds the deadline passed and the waiting reports not yet handled.
    runtime.virtualClock()->Jump(300ms);
    Advance(1ms);
    coprocessor.SetSilent(false);
    Advance(1s);
    EXPECT_FALSE(watch.stop_requested()) << "Taken for a silence of the co-processor.";
    EXPECT_EQ(board.lamps().Lit(), LitLamps{.top = true});
    EXPECT_THAT(logged, IsEmpty());

    // A firmware that truly hangs in such a spell is still noticed a moment after it.
    coprocessor.SetSilent(true);
    runtime.virtualClock()->Jump(300ms);
    // The deadline is already overdue, so only the short grace for unread reports remains.
    EXPECT_TRUE(AdvanceUntil([this] { return !board.lamps().Lit(); }, 60ms));
}

TEST_F(BoardTest, WatchdogTellsASleepAloneFromTheFirstSeconds) {
    instrument.Start();
    Advance(5s);
    // Only the clock leaps here, with no fault on the link, so the gap in time is the sole sign of
    // a sleep.
    runtime.virtualClock()->Jump(130s);
    Advance(10s);
    EXPECT_EQ(Runs(BoardScript::RestartUsbDevices), 1);
}

TEST_F(BoardTest, StaysWithTheLastMatchingPortAndLogsItsSilenceOnce) {
    // A second port with a matching USB id that never answers. The link settles on it, which is
    // why the working co-processor receives no byte.
    SerialLine mute({"/dev/ttyACM1", "USB VID_2341 PID_0043"}, 1'152'000);
    simulator.serial().Attach(mute);
    instrument.Start();
    Advance(1min);
    EXPECT_EQ(written, "");
    EXPECT_THAT(logged, ElementsAre(EndsWith(" Arduino_DeviceConnectionFailed")));
    EXPECT_EQ(Runs(BoardScript::RestartUsbDevices), 1);
}

TEST_F(BoardTest, TakesTheCoprocessorsPortFromTheBoardFolder) {
    EXPECT_EQ(BoardFolder(simulator.disk(), folder.path()).LoadSettings().coprocessorPort, "");
    WriteFile(folder.filePath("quorvalette.ini"), "[coprocessor]\nport=/dev/ttyUSB5\n");
    const BoardSettings settings = BoardFolder(simulator.disk(), folder.path()).LoadSettings();

    SerialLine adapter({"/dev/ttyUSB5", ""}, 1'152'000);
    QByteArray heard;
    QObject::connect(&adapter, &SerialLine::Written,
                     [&](const QByteArray& bytes) { heard += bytes; });
    simulator.serial().Attach(adapter);
    // A second board on the same platform, built with the settings just read. The fixture's own
    // instrument is never started, so bytes in written could only come from this one.
    Board bench(runtime, simulator.platform(), device, settings);
    bench.link().StartArduino();
    EXPECT_TRUE(heard.startsWith(Firmata::IdentityQueries()));
    EXPECT_EQ(written, "") << "The port with the co-processor's USB id is left alone.";
}

TEST_F(BoardTest, GoesOnWithoutCoprocessorOrScripts) {
    simulator.SetFault(Fault::LinkLost);
    simulator.system().SetServicesMissing(true);
    StartInstrument();
    Advance(1min);
    // The match is exact: after a minute of retries each place has still logged just once.
    EXPECT_THAT(logged,
                testing::UnorderedElementsAre(EndsWith(" Arduino_DeviceConnectionFailed"),
                                              QString("RestartUSB"), QString("TempGPSSound")));
}

TEST_F(BoardTest, OutlivesNoiseFromTheCoprocessor) {
    StartInstrument();
    // Sends 20,000 random bytes over 3.8 seconds, among the genuine reports. Some may form valid
    // messages by chance, so the checks below look at the lasting state and not at single
    // readings.
    for (int burst = 0; burst < 200; ++burst) {
        QByteArray noise(100, 0);
        std::ranges::generate(noise, [this] { return static_cast<char>(runtime.random()()); });
        coprocessor.line().Send(noise);
        Advance(19ms);
    }
    EXPECT_EQ(board.temperature().TemperatureValue(), 28);
    EXPECT_FALSE(AnyLampLit());
    EXPECT_TRUE(Await(instrument.spectrometer().StartMeasurement()));
}

TEST_F(BoardTest, SamplesTheBatteryFromTheSecondWindowOnAndAveragesIt) {
    const Battery& battery = board.battery();
    instrument.Start();
    Advance(2s);
    EXPECT_FALSE(battery.IsKnown());
    Advance(100ms);
    // The first sample falls between 2.0 and 2.1 seconds, and the next one two seconds later.
    EXPECT_EQ(battery.CurrentBatteryValue(), 94);
    EXPECT_EQ(battery.Step(), 9);

    // The firmware goes on reporting A7 while the shared pin is an input.
    simulator.SetFault(Fault::FlatBattery);
    Advance(1900ms);
    EXPECT_EQ(battery.CurrentBatteryValue(), 94);
    Advance(100ms);
    // The mean of both samples: (94 + 0) / 2 = 47.
    EXPECT_EQ(battery.CurrentBatteryValue(), 47);
}

TEST_F(BoardTest, TakesNoBatterySampleWhileTheButtonShortsTheInput) {
    coprocessor.circuits().powerButtonDown = true;
    instrument.Start();
    Advance(10s);
    EXPECT_FALSE(board.battery().IsKnown());
}

TEST_F(BoardTest, WarnsOfALowBatteryOnceAndSaves) {
    std::vector<int> warnedAt;
    QObject::connect(&board.battery(), &Battery::batteryLow,
                     [&] { warnedAt.push_back(board.battery().CurrentBatteryValue()); });
    // A value to look for in the settings file, as proof that the warning also saved it.
    appData.ApplicationSettings.Smoothing = 7;
    coprocessor.circuits().batteryVolts = 6.86;
    instrument.Start();
    Advance(1min);
    EXPECT_EQ(board.battery().CurrentBatteryValue(), 7);
    coprocessor.circuits().batteryVolts = 6.82;
    Advance(1min);
    simulator.SetFault(Fault::FlatBattery);
    Advance(1min);
    // Records the level at each warning. 7 percent gives none, 6 gives one, and the fall to a flat
    // battery adds no second.
    EXPECT_THAT(warnedAt, ElementsAre(6));
    EXPECT_TRUE(ReadFile(folder.filePath(LocalFolder::kSettingsFile)).contains("<Smoothing>7<"));
}

TEST_F(BoardTest, ShutsDownAbove65Degrees) {
    coprocessor.circuits().boardCelsius = 65;
    StartInstrument();
    // A reading of 0 means an open circuit, not a temperature, and must not shut the device down.
    board.temperature().CheckBoardTemperature(0);
    EXPECT_FALSE(simulator.system().LastShutdown());

    coprocessor.circuits().boardCelsius = 66;
    simulator.system().SetServicesMissing(true);
    // Some ten hot readings arrive in this time. Each shutdown order fails, but only one failure
    // is logged.
    Advance(200ms);
    EXPECT_THAT(logged, ElementsAre("CheckBoardTemperature"));
    simulator.system().SetServicesMissing(false);
    // One further report is enough: a failed order is tried again with the next hot reading.
    Advance(19ms);
    EXPECT_EQ(simulator.system().LastShutdown(), (Request{ShutdownKind::Shutdown, 1s}));
}

TEST_F(BoardTest, PowerButtonActsOnceAndNotInTheFirstMinute) {
    instrument.Start();
    // The presses come about 59, 61 and 72 seconds after the start. The first is too early, the
    // second hibernates, and the third changes nothing.
    for (const auto& [wait, runs] : {std::pair{59s, 0}, {1s, 1}, {10s, 1}}) {
        Advance(wait);
        coprocessor.PressPowerButton();
        Advance(1s);
        EXPECT_EQ(Runs(BoardScript::Hibernate), runs);
    }
}

TEST_F(BoardTest, HibernatesOnlyAfterTheLampsAreOffAndBothFilesStored) {
    StartInstrument();
    Advance(1min);
    // Both files get a change that is not stored yet, so finding it on disk proves a save.
    appData.ApplicationSettings.LivePreview = true;
    appData.CalibrationSettings.Version = "changed";
    runtime.Spawn(instrument.spectrometer().StartMeasurement());
    ASSERT_TRUE(AdvanceUntil([this] { return AnyLampLit(); }));

    // The checks run at the very moment the script starts, since a later look could not tell the
    // order. The measurement begun here must not light a lamp on a device about to sleep.
    QObject::connect(&simulator.system(), &Simulation::SimulatedSystem::ScriptStarted, [this] {
        EXPECT_FALSE(AnyLampLit());
        EXPECT_TRUE(ReadFile(folder.filePath(LocalFolder::kSettingsFile)).contains("Preview>true"));
        EXPECT_TRUE(ReadFile(folder.filePath(LocalFolder::kCalibrationFile)).contains("changed"));
        runtime.Spawn(instrument.spectrometer().StartMeasurement());
    });
    coprocessor.PressPowerButton();
    Advance(5s);
    EXPECT_EQ(Runs(BoardScript::Hibernate), 1);
    EXPECT_FALSE(instrument.spectrometer().Reading());
    EXPECT_FALSE(AnyLampLit());
}

TEST_F(BoardTest, WatchdogTakesOnlyMoreThanTwoMinutesForSleep) {
    instrument.Start();
    Advance(30s);
    for (const auto& [gap, runs] : {std::pair{119s, 0}, {121s, 1}}) {
        runtime.virtualClock()->Jump(gap);
        // Gives the watchdog its turn to compare the times after the jump.
        Advance(10s);
        EXPECT_EQ(Runs(BoardScript::RestartUsbDevices), runs);
    }
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(BoardTest, EverythingWorksAgainAfterSleepEvenWhenAnEarlierRecoveryFailed) {
    StartInstrument();
    Advance(1min);
    // In the first round neither the scripts nor the link work, so the recovery fails. The second
    // round must succeed in spite of what that failure left behind.
    for (const bool broken : {true, false}) {
        simulator.system().SetServicesMissing(broken);
        simulator.SetFault(Fault::LinkLost, broken);
        simulator.SetFault(Fault::Sleep);
        Advance(2s);
        // The receiver's port is closed during the recovery and opened again later.
        EXPECT_FALSE(simulator.gps().line().IsOpen());
        Advance(10s);
    }
    EXPECT_THAT(logged, testing::Contains("HeartBeat"));
    logged.clear();

    // The fixture took the fix away. It is given back here to show that positions arrive again.
    simulator.gps().SetFix(true);
    EXPECT_FALSE(AnyLampLit());
    EXPECT_TRUE(Await(instrument.spectrometer().StartMeasurement()));
    EXPECT_TRUE(instrument.gps().Fix());
    EXPECT_EQ(Runs(BoardScript::Hibernate), 0);
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(BoardTest, ASleepInTheMiddleOfARecoveryIsNoticed) {
    StartInstrument();
    Advance(1min);
    simulator.SetFault(Fault::Sleep);
    Advance(1s);
    // Strikes one second into the recovery from the first sleep, when the link is not yet back.
    simulator.SetFault(Fault::Sleep);
    Advance(15s);
    EXPECT_NE(instrument.board().link().Device(), nullptr);
}

TEST_F(BoardTest, SetsTheSystemTimeFromTheChipWithoutADaylightSavingHour) {
    appData.ApplicationSettings.AutomaticTimeSet = false;
    runtime.clock().SetTimeZone(QTimeZone("America/Los_Angeles"));
    // Los Angeles has daylight saving time in July, so a mix-up of local time and UTC would show
    // as whole hours.
    const QDateTime summer({2031, 7, 1}, {12, 0}, Qt::UTC);
    coprocessor.clockChip().SetTime(summer);
    instrument.Start();
    Advance(1499ms);
    EXPECT_FALSE(board.rtc().RTCTime().isValid());
    Advance(1ms);
    // The chip has run for 1.5 seconds, but its registers hold whole seconds, so the system gets
    // 12:00:01.
    EXPECT_EQ(Now(), summer.addSecs(1));
}

TEST_F(BoardTest, KeepsTheSystemTimeWhenTheChipKnowsNoBetter) {
    coprocessor.clockChip().SetTime({{2000, 1, 1}, {0, 0}, Qt::UTC});
    instrument.Start();
    Advance(2s);
    EXPECT_EQ(board.rtc().RTCTime().date().year(), 2000);

    // A reply with the device address, the register number and six registers: 12-31, 23:59:30, but
    // no year. With two more bytes it has eight registers. Seven are needed, and both are dropped
    // without a log entry.
    const QByteArray sixRegisters = "f077 5200 0000 3000 5900 2300 0400 3100 1200";
    coprocessor.line().Send(QByteArray::fromHex(sixRegisters + "f7"));
    coprocessor.line().Send(QByteArray::fromHex(sixRegisters + "2500 2500 f7"));
    EXPECT_THAT(logged, IsEmpty());
    // 36 digits are nine pairs: address, register and seven zero registers. The length is right
    // but the date is impossible, and this is logged.
    coprocessor.line().Send(QByteArray::fromHex("f077" + QByteArray(36, '0') + "f7"));
    EXPECT_THAT(logged, ElementsAre("i2c_i2cReply"));
    EXPECT_EQ(Now(), VirtualTime().start.addSecs(2));
}

TEST_F(BoardTest, TakesTheNetworkTimeOnlyFromASoundReply) {
    using Server = Simulation::SimulatedTimeServer::Fault;
    StartInstrument();
    for (const Server fault :
         {Server::Silent, Server::ShortReply, Server::ZeroTime, Server::None}) {
        // Looks at the result of the turn before, so each faulty reply is checked after its ten
        // seconds. The last turn has no fault and is checked below the loop.
        EXPECT_EQ(Now().date(), VirtualTime().start.date());
        simulator.timeServer().SetTime({{2030, 2, 3}, {4, 5}, Qt::UTC});
        simulator.timeServer().SetFault(fault);
        board.rtc().SetNetworkTime();
        Advance(10s);
    }
    EXPECT_EQ(board.rtc().RTCTime(), QDateTime({2030, 2, 3}, {4, 5, 5}, Qt::UTC));
    EXPECT_EQ(Now(), coprocessor.clockChip().Time());
    EXPECT_THAT(logged, IsEmpty());
}

TEST_F(BoardTest, PutsOffAClockWriteOnAnEmptyBatteryAndMakesUpForTheWait) {
    // Too low a voltage for writing the chip, so the order below has to wait.
    coprocessor.circuits().batteryVolts = 5;
    instrument.Start();
    Advance(5s);
    const QDateTime time({2030, 2, 3}, {4, 0}, Qt::UTC);
    runtime.clock().ShiftWallTimeTo(time);
    board.rtc().SetRTCTime(time);
    // Reads the chip while it still holds the old time. That reading must not be taken over while
    // a write is pending.
    board.rtc().ReadRTCTime();
    Advance(50s);
    EXPECT_EQ(Now(), time.addSecs(50)) << "the chip's old time undid the new one";
    EXPECT_EQ(coprocessor.clockChip().Time().date(), VirtualTime().start.date());
    simulator.SetFault(Fault::FlatBattery, false);
    Advance(10s);
    // 50 seconds of waiting and 10 more make 60. Writing the time as first ordered would leave the
    // chip behind by the length of the wait.
    EXPECT_NEAR(time.msecsTo(coprocessor.clockChip().Time()), 60'000, 1000);
}

TEST_F(CoolerTest, DrivesOnlyOutsideItsBand) {
    StartInstrument();
    cooler.SetCoolerOn(true);
    // With the average at 24.926, cooling needs more than 0.05 above the set point: 24.875 cools,
    // 24.876 does not. Warming needs more than 0.2 below it: 25.127 warms, 25.126 does not. The
    // status goes by the displayed 24.9: equal is AtSetPoint, a tenth away NearSetPoint, and the
    // other cases are OffSetPoint.
    const struct {
        double setPoint;
        bool cooling;
        std::vector<bool> warming;
        Cooler::Status status;
    } cases[] = {
        {24.875, true, {false, false, false}, Cooler::Status::OffSetPoint},
        {24.876, false, {false, false, false}, Cooler::Status::OffSetPoint},
        {24.8, true, {false, false, false}, Cooler::Status::NearSetPoint},
        {24.9, false, {false, false, false}, Cooler::Status::AtSetPoint},
        {25.0, false, {false, false, false}, Cooler::Status::NearSetPoint},
        {25.126, false, {false, false, false}, Cooler::Status::OffSetPoint},
        {25.127, false, {false, true, false}, Cooler::Status::OffSetPoint},
    };
    Hold(512);  // 24.926 °C
    EXPECT_EQ(cooler.Text(), "24.9 °C");
    for (const auto& expected : cases) {
        SCOPED_TRACE(expected.setPoint);
        cooler.SetDesiredTemperature(expected.setPoint);
        // Warming comes in pulses, on at the second round and off at the third, while cooling
        // stays on throughout.
        for (const bool warming : expected.warming) {
            // An open-circuit reading must not enter the average, or the narrow limits above would
            // no longer hold.
            cooler.CheckCoolerTemperature(0);
            cooler.CheckCoolerTemperature(512);
            EXPECT_EQ(coprocessor.IsWarming(), warming);
            EXPECT_EQ(coprocessor.IsCooling(), expected.cooling);
        }
        EXPECT_EQ(cooler.CurrentStatus(), expected.status);
    }
}

TEST_F(CoolerTest, ReachesItsSetPointAndRestsUnderTheTopLampOrWhenSwitchedOff) {
    StartInstrument();
    EXPECT_EQ(cooler.Text(), "23.0 °C");
    EXPECT_EQ(cooler.CurrentStatus(), Cooler::Status::SwitchedOff);
    cooler.SetCoolerOn(true);
    Advance(1min);
    EXPECT_NEAR(cooler.CoolerTemperature(), 20, 0.11);
    EXPECT_FALSE(AnyLampLit());

    // Far below the present 20 °C, so the cooler has every reason to cool and only the lamp can
    // hold it back.
    cooler.SetDesiredTemperature(5);
    for (const bool lit : {true, false}) {
        board.lamps().TopLightControl(lit);
        Advance(19ms);
        EXPECT_EQ(coprocessor.IsCooling(), !lit);
    }
    cooler.SetCoolerOn(false);
    EXPECT_FALSE(coprocessor.IsCooling());
}

TEST_F(CoolerTest, DrivesOnlyOnReadingsFromAfterAnOutageAndShowsNoneOfBefore) {
    StartInstrument();
    cooler.SetDesiredTemperature(5);
    cooler.SetCoolerOn(true);
    Advance(1s);
    ASSERT_TRUE(coprocessor.IsCooling());
    coprocessor.SetSilent(true);
    Advance(200ms);
    EXPECT_EQ(cooler.Text(), "");

    // It went on cooling while the co-processor hung.
    coprocessor.circuits().coolerCelsius = 1;
    std::vector<bool> cooling;
    QObject::connect(&board.link(), &CoprocessorLink::AnalogPinUpdated, [&](int channel) {
        if (channel == 1) {
            cooling.push_back(coprocessor.IsCooling());
        }
    });
    coprocessor.SetSilent(false);
    Advance(2s);
    // Each(false) also holds for an empty list, so there must be readings first.
    ASSERT_FALSE(cooling.empty());
    EXPECT_THAT(cooling, testing::Each(false));
    EXPECT_NE(cooler.Text(), "");
}

}  // namespace
}  // namespace Quorvalette::Testing
