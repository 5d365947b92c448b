/*
 * Pins the spectrometer's wire format byte by byte, then runs whole scans against a scripted
 * device. Frame builders and parsers are compared with literal hex, so a changed offset, byte
 * order or length shows at once. ReplyFrame builds well-formed replies both for the checks of
 * CheckReply and for ScriptedSpectrometer, which queues them on Write and hands them out in order
 * on Read. SpectrometerCommunication talks to that fake through the UsbDevice interface, and Await
 * brings its tasks to their end.
 */
#include <gmock/gmock.h>

#include <QtEndian>

#include <deque>

#include "instrument/spectrometer/Exposures.hpp"
#include "instrument/spectrometer/Protocol.hpp"
#include "instrument/spectrometer/SpectrometerCommunication.hpp"
#include "model/AppData.hpp"
#include "model/DeviceProfile.hpp"
#include "platform/Usb.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using namespace SpectrometerProtocol;

TEST(SpectrometerProtocol, FramesHaveTheirBytes) {
    // Bytes 2 and 3 hold, low byte first, the number of bytes after the four-byte header: 0200 for
    // a frame of 6, and 2B00, which is 43, for the 47 bytes of the prepare frame. Numbers inside
    // that frame run the other way, high byte first, with 100 as the single-precision 42C80000.
    EXPECT_EQ(ConfigFrame().toHex(), "200002000100");
    EXPECT_EQ(StartFrame().toHex(), "2000040006000001");
    EXPECT_EQ(AcknowledgeFrame().toHex(), "21000200c000");
    EXPECT_EQ(StopFrame().toHex(), "200002000f00");
    EXPECT_EQ(PrepareFrame(100, 3, 1),
              QByteArray::fromHex("20002B000500 0000 07FF 42C80000 000A0000 00000001 0000 0003") +
                  QByteArray(21, 0));
}

TEST(SpectrometerProtocol, RepliesAreBigEndian) {
    QByteArray frame(kSpectrumFrameSize, 0);
    // Pixel n is a 16-bit number at byte 10 + 2n, so pixel 2047 lies at 4104. FFFE has to come out
    // as 65534; read as signed it would be -2.
    frame.replace(10, 2, QByteArray::fromHex("4E20"));
    frame.replace(4104, 2, QByteArray::fromHex("FFFE"));
    const Samples counts = ParseSpectrum(frame);
    ASSERT_EQ(counts.size(), kPixelCount);
    EXPECT_EQ(counts[0], 20000);
    EXPECT_EQ(counts[2047], 65534);

    QByteArray config(kConfigReplySize, 0);
    // Coefficient n is a four-byte float at 77 + 4n, which puts the last of the five at 93.
    config.replace(77, 4, QByteArray::fromHex("43D20000"));
    config.replace(93, 4, QByteArray::fromHex("BF800000"));
    EXPECT_THAT(ParseCoefficients(config), testing::ElementsAre(420, 0, 0, 0, -1));
}

TEST(SpectrometerProtocol, WavelengthsAreSummedInSinglePrecision) {
    const Samples linear = WavelengthTable({300, 0.5, 0, 0, 0});
    EXPECT_EQ(linear[0], 300);
    EXPECT_EQ(linear[2047], 1323.5);

    // Index 10 gives 1 + 20 + 300 + 4000 + 50000, so each digit shows the power its coefficient
    // was multiplied by.
    EXPECT_EQ(WavelengthTable({1, 2, 3, 4, 5})[10], 54321);
    // Holds only if the sum is rounded to a float: 350 plus 0.42F kept in double precision is a
    // slightly different number.
    EXPECT_EQ(WavelengthTable({350, 0.42F, 0, 0, 0})[1], 350.42F);
}

/// A reply as the spectrometer sends it: the code of what it answers and the whole length.
QByteArray ReplyFrame(quint8 code, qsizetype size) {
    QByteArray bytes(size, 0);
    bytes[0] = 0x21;
    qToLittleEndian<quint16>(size - 4, bytes.data() + 2);
    bytes[4] = static_cast<char>(code);
    return bytes;
}

TEST(SpectrometerProtocol, TakesOnlyTheReplyThatItsExchangeExpects) {
    const struct {
        Reply reply;
        quint8 code;
        qsizetype size;
    } kinds[] = {{Reply::Config, 0x81, kConfigReplySize},
                 {Reply::Prepare, 0x85, kReplySize},
                 {Reply::Start, 0x86, kReplySize},
                 {Reply::Spectrum, 0xB0, kSpectrumFrameSize},
                 {Reply::Stop, 0x8F, kReplySize}};
    for (const auto& [reply, code, size] : kinds) {
        SCOPED_TRACE(code);
        const QByteArray good = ReplyFrame(code, size);
        EXPECT_NO_THROW(CheckReply(good, reply));

        QByteArray otherKind = good;
        otherKind[0] = 0x20;
        QByteArray otherCode = good;
        // Borrows the code of another valid reply, so the check has to compare with the expected
        // kind and not just with the known codes.
        otherCode[4] = static_cast<char>(code == 0x86 ? 0x85 : 0x86);
        QByteArray otherLength = good;
        otherLength[2] = static_cast<char>(otherLength[2] + 1);
        QByteArray notZero = good;
        notZero[1] = 1;
        for (const QByteArray& spoiled :
             {otherKind, otherCode, otherLength, notZero, good.chopped(1), good + '\0'}) {
            EXPECT_THROW(CheckReply(spoiled, reply), Failure)
                << spoiled.first(6).toHex(' ').toStdString();
        }
    }
}

/// Answers every command at once, with a spectrum of one count everywhere.
class ScriptedSpectrometer final : public UsbDevice {
public:
    explicit ScriptedSpectrometer(quint16 count) : count_(count) {}

    Task<> ClearInput() override {
        replies_.clear();
        co_return;
    }

    Task<> Write(QByteArray bytes, Duration /*limit*/) override {
        const auto code = static_cast<quint8>(bytes[4]);
        // A command, 0x20, is answered with its code and the top bit set: 0x05 gives 0x85. An
        // acknowledgement starts with 0x21 and gets no such answer.
        if (bytes[0] == 0x20) {
            replies_.push_back(ReplyFrame(code | 0x80, kReplySize));
        }
        // Start yields two frames whose order counts, the short reply and then the spectrum,
        // because Read hands out one queued frame per call.
        if (code == 0x06) {
            QByteArray spectrum = ReplyFrame(0xB0, kSpectrumFrameSize);
            for (qsizetype at = 10; at < spectrum.size(); at += 2) {
                qToBigEndian(count_, spectrum.data() + at);
            }
            replies_.push_back(spectrum);
        }
        co_return;
    }

    Task<QByteArray> Read(qsizetype count, Duration /*limit*/) override {
        // Bytes of the frame beyond count are lost. With nothing queued the result is empty at
        // once, without waiting for the limit.
        QByteArray reply = replies_.empty() ? QByteArray() : replies_.front().left(count);
        if (!replies_.empty()) {
            replies_.pop_front();
        }
        co_return reply;
    }

private:
    quint16 count_;
    std::deque<QByteArray> replies_;
};

class ScriptedScans : public RuntimeTest {};

TEST_F(ScriptedScans, ACountAboveTheFullScaleFailsTheScan) {
    constexpr double kFullScale = 20000;
    // The full scale itself is still a valid count: 20000 passes and 20001 fails.
    for (const quint16 count : {quint16{0}, quint16{20000}}) {
        SpectrometerCommunication link(runtime, std::make_shared<ScriptedSpectrometer>(count),
                                       kFullScale);
        const Samples counts = Await(link.StartMeasurement({.integrationTime = 10}, {}));
        EXPECT_EQ(counts[2047], count);
    }
    for (const quint16 count : {quint16{20001}, quint16{65535}}) {
        SpectrometerCommunication link(runtime, std::make_shared<ScriptedSpectrometer>(count),
                                       kFullScale);
        EXPECT_THROW(Await(link.StartMeasurement({.integrationTime = 10}, {})), Failure);
    }
}

TEST_F(ScriptedScans, ALightReferenceWithoutAnIntegrationTimeIsRefused) {
    struct Lamps final : LampSwitch {
        void LightControl(LitLamps lamps) override { lit = lamps; }
        [[nodiscard]] std::optional<LitLamps> Lit() const override { return lit; }
        [[nodiscard]] std::stop_token Watch() const override { return {}; }
        Task<bool> Confirm(LitLamps confirmed, std::stop_token /*watch*/) override {
            co_return confirmed == lit;
        }
        LitLamps lit;
    } lamps;
    const DeviceProfile device(0);
    AppData data;
    Exposures exposures(runtime, lamps, device, data);
    for (const quint16 count : {quint16{0}, quint16{20000}}) {
        SpectrometerCommunication link(runtime, std::make_shared<ScriptedSpectrometer>(count),
                                       device.MaxCountValue());
        const Exposures::Job job{&link, {}, {}};
        // No light climbs to the longest time, and light that clips even at the shortest stays.
        EXPECT_THROW(Await(exposures.Reference(job, kReflectanceLamps, std::nullopt)),
                     UnusableReference);
        EXPECT_NO_THROW(Await(exposures.Reference(job, kReflectanceLamps, 10.0)));
        EXPECT_EQ(lamps.lit, LitLamps());
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
