/*
 * Checks the board's pure conversions: bytes to Firmata messages, readings to volts, levels and
 * degrees, and clock registers and SNTP replies to UTC times. Each test calls the functions
 * directly with fixed inputs, mostly on both sides of a limit, so no clock, link or simulator is
 * involved.
 */
#include <gmock/gmock.h>

#include "instrument/board/BatteryModel.hpp"
#include "instrument/board/ClockRegisters.hpp"
#include "instrument/board/Firmata.hpp"
#include "instrument/board/MovingAverage.hpp"
#include "instrument/board/Sntp.hpp"
#include "instrument/board/Thermistors.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using namespace Firmata;

// Collects what one parser yields over the whole input. Push gives a message only at the byte that
// completes it, so broken input shows up as a missing entry.
std::vector<Message> Parse(const QByteArray& hex) {
    Parser parser;
    std::vector<Message> messages;
    for (const char byte : QByteArray::fromHex(hex)) {
        if (const auto message = parser.Push(byte)) {
            messages.push_back(*message);
        }
    }
    return messages;
}

TEST(Firmata, ReadsEachKindOfMessage) {
    // Values travel seven bits to a byte, low part first: 7f 07 is 127 + 7 * 128 = 1023, and 19 01
    // is 0x19 + 0x80 = 0x99. Pins 1 and 3 are those whose capability list, ended by 7f, has mode
    // 01.
    const std::vector<Message> expected{Version{},
                                        Capabilities{{1, 3}},
                                        AnalogMapping{{2, 1}},
                                        AnalogReport{7, 1023},
                                        PortReport{1, 0xC0},
                                        I2cReply{"\x30\x99"},
                                        Text{"I2C"}};
    EXPECT_EQ(Parse("f9 02 05"
                    "f0 6c 7f 0001 0101 7f 020a 7f 0601 0101 7f f7"
                    "f0 6a 7f 01 00 03 f7"
                    "e7 7f 07"
                    "91 40 01"
                    "f0 77 5200 0000 3000 1901 f7"
                    "f0 71 4900 3200 4300 f7"),
              expected);
}

TEST(Firmata, SkipsWhatIsBrokenOrUnknownAndReadsOn) {
    const QByteArray endless = "f0 77" + QByteArray("00").repeated(Parser::kLongestMessage) + "f7";
    for (const QByteArray& noise :
         QByteArrayList{"01 02 03", "e7 05", "e7 00 08", "90 00 02", "f7", "f0 f7", "f0 77 52 00",
                        "f0 79 02 05 53 00 f7", "ff 01 02", endless}) {
        const std::vector<Message> expected{AnalogReport{3, 513}};
        // The trailing 01 04 has no command byte of its own and must not repeat the report.
        EXPECT_EQ(Parse(noise + "e3 01 04 01 04"), expected) << noise.left(20).toStdString();
    }
}

TEST(MovingAverage, ForgetsWhatHasLeftTheWindow) {
    MovingAverage average;
    average.ComputeAverage(1);
    EXPECT_EQ(average.Average(), 1);
    for (int sample = 2; sample <= 20; ++sample) {
        average.ComputeAverage(sample);
    }
    // The window holds 16 samples, so 5 to 20 remain: (5 + 20) / 2 = 12.5.
    EXPECT_EQ(average.Average(), 12.5);
}

TEST(BatteryModel, GuessesFromTheVoltageAlone) {
    EXPECT_DOUBLE_EQ(BatteryVoltage(950), 8.2);
    // A limit belongs to the level below it: 8.01 V gives 99, but 8.0 V gives 85.
    for (const auto& [volts, level] :
         {std::pair{8.01, 99}, {8.0, 85}, {7.05, 50}, {7.0, 30}, {6.21, 1}, {6.2, 0}}) {
        EXPECT_EQ(BatteryGuess(volts), level) << volts;
    }
}

TEST(BatteryModel, FollowsTheCurvesWithinTheirTemperatures) {
    // Temperatures outside the curves use the nearest one: -20 reads like 0, and 70 like 40.
    const struct {
        double celsius;
        double volts;
        int level;
    } cases[] = {{0, 7.73, 100}, {0, 7.72, 99},  {0, 7.0, 52}, {-20, 7.0, 52}, {20, 7.0, 26},
                 {40, 7.01, 14}, {70, 7.01, 14}, {0, 4.99, 1}, {0, 4.97, 0},   {0, 1.0, 0}};
    for (const auto& [celsius, volts, level] : cases) {
        EXPECT_EQ(GetBatteryLevel(celsius, volts), level) << celsius << " " << volts;
    }
}

TEST(BatteryModel, HasElevenSteps) {
    int step = 0;
    // Each number is the lowest level of its step, so 93 is still step 8 and 94 is step 9.
    for (const int lowest : {10, 20, 30, 40, 50, 70, 80, 90, 94, 97}) {
        EXPECT_EQ(BatteryStep(lowest - 1), step);
        EXPECT_EQ(BatteryStep(lowest), ++step);
    }
}

TEST(Thermistors, ConvertReadingsAndIgnoreAnOpenCircuit) {
    EXPECT_EQ(BoardCelsius(512), 27);
    EXPECT_EQ(BoardCelsius(866), 65);
    EXPECT_EQ(BoardCelsius(870), 66);
    EXPECT_NEAR(*CoolerCelsius(512), 24.926, 0.001);
    EXPECT_NEAR(*CoolerCelsius(256), 2.212, 0.001);
    EXPECT_FALSE(BoardCelsius(0));
    EXPECT_FALSE(CoolerCelsius(0));
}

TEST(ClockRegisters, HoldUtcInDecimalDigits) {
    const QDateTime time({2099, 12, 31}, {23, 59, 30}, Qt::UTC);
    const QDate sunday(2026, 6, 14);
    // The fourth register, the weekday, comes from the second argument: 00 for a Sunday. The
    // offset of two hours must not reach the digits.
    EXPECT_EQ(ClockRegisters(time.toOffsetFromUtc(7200), sunday).toHex(), "30592300311299");
    EXPECT_EQ(TimeOfClockRegisters(QByteArray::fromHex("30592304311299")), time);
    // No month or day, hour 24, and 30 February.
    for (const char* impossible : {"00000000000000", "30592404311299", "30592304300299"}) {
        EXPECT_FALSE(TimeOfClockRegisters(QByteArray::fromHex(impossible)).isValid()) << impossible;
    }
}

TEST(Sntp, TakesTheTransmitTimeOfAWholeReply) {
    EXPECT_EQ(SntpRequest(), '\x1b' + QByteArray(47, 0));
    // The transmit time fills bytes 40 to 47: whole seconds since 1900, then a binary fraction,
    // where 80000000 is half a second.
    const QByteArray reply = QByteArray(40, 1) + QByteArray::fromHex("e93c7f00 80000000");
    EXPECT_EQ(SntpReplyTime(reply), QDateTime({2024, 1, 1}, {0, 0, 0, 500}, Qt::UTC));
    EXPECT_FALSE(SntpReplyTime(reply.chopped(1)));
    EXPECT_FALSE(SntpReplyTime(QByteArray(40, 1) + QByteArray(8, 0)));
}

}  // namespace
}  // namespace Quorvalette::Testing
