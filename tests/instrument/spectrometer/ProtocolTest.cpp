#include <gmock/gmock.h>

#include "instrument/spectrometer/Protocol.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

using namespace SpectrometerProtocol;

TEST(SpectrometerProtocol, FramesHaveTheirBytes) {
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
    frame.replace(10, 2, QByteArray::fromHex("4E20"));
    frame.replace(4104, 2, QByteArray::fromHex("FFFE"));
    const Samples counts = ParseSpectrum(frame);
    ASSERT_EQ(counts.size(), kPixelCount);
    EXPECT_EQ(counts[0], 20000);
    EXPECT_EQ(counts[2047], 65534);

    QByteArray config(kConfigReplySize, 0);
    config.replace(77, 4, QByteArray::fromHex("43D20000"));
    config.replace(93, 4, QByteArray::fromHex("BF800000"));
    EXPECT_THAT(ParseCoefficients(config), testing::ElementsAre(420, 0, 0, 0, -1));
}

TEST(SpectrometerProtocol, WavelengthsAreSummedInSinglePrecision) {
    const Samples linear = WavelengthTable({300, 0.5, 0, 0, 0});
    EXPECT_EQ(linear[0], 300);
    EXPECT_EQ(linear[2047], 1323.5);

    EXPECT_EQ(WavelengthTable({1, 2, 3, 4, 5})[10], 54321);
    EXPECT_EQ(WavelengthTable({350, 0.42F, 0, 0, 0})[1], 350.42F);
}

}  // namespace
}  // namespace Quorvalette::Testing
