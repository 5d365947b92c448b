/*
 * Runs LinuxUsbHost and the device it opens against the emulated kernel of UsbTestbed. SetUp opens
 * "1:4" before a test body starts, so the interface is already claimed there. The tests queue
 * packets or an error on the testbed, await the device's tasks, then check what came back or what
 * the testbed received.
 */
#include <gmock/gmock.h>

#include "platform/UsbTestbed.hpp"
#include "platform/linux/LinuxSerial.hpp"
#include "platform/linux/LinuxUsb.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::FieldsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Duration kPatience = 50s;

class Usb : public RealTimeTest {
protected:
    void SetUp() override {
        device = Await(host.Open("1:4"));
        ASSERT_NE(device, nullptr);
    }

    QByteArray Read(qsizetype count, Duration limit = kPatience) {
        return Await(device->Read(count, limit));
    }

    UsbTestbed testbed;
    LinuxUsbHost host{runtime};
    std::shared_ptr<UsbDevice> device;
};

TEST_F(Usb, FindsDevicesByTheirIdsAndOpensEachOnceAtATime) {
    EXPECT_THAT(Await(host.Find(0x1992, 0x0668)), ElementsAre("1:4"));
    EXPECT_THAT(Await(host.Find(0x1992, 0x0669)), ElementsAre());
    EXPECT_THAT(LinuxSerialHost().List(),
                ElementsAre(FieldsAre("/dev/ttyACM0", "USB VID_2341 PID_8036")));

    EXPECT_EQ(Await(host.Open("1:5")), nullptr);
    // The fixture's device still holds the interface, so this claim gets EBUSY until the reset
    // releases it.
    EXPECT_EQ(Await(host.Open("1:4")), nullptr);
    device.reset();
    EXPECT_NE(Await(host.Open("1:4")), nullptr);
}

TEST_F(Usb, CarriesACommandAndALongReplyThatComesLate) {
    Await(device->Write(QByteArray("\x20\0\x02", 3), kPatience));
    EXPECT_THAT(testbed.Received(), ElementsAre(std::string("\x20\0\x02", 3)));

    // This makes 992 full packets and one of 2 bytes. The first 640 bytes are exactly ten full
    // packets, so no short packet ends the transfer before the pause.
    QByteArray reply(63'490, 0);
    std::ranges::generate(reply, [&] { return char(runtime.random()()); });
    auto reading = device->Read(reply.size(), kPatience);
    testbed.Send(reply.left(640).toStdString());
    Advance(250ms);
    testbed.Send(reply.mid(640).toStdString());
    EXPECT_TRUE(Await(std::move(reading)) == reply);
}

TEST_F(Usb, AShortReplyIsReturnedAndTheRestOfALongOneWaitsUntilItIsCleared) {
    testbed.Send("abc");
    EXPECT_EQ(Read(6), "abc");

    // These 14 bytes travel as one packet, which would overflow a 6-byte request, so the device
    // has to ask for more and keep the surplus.
    testbed.Send("headerbodyrest");
    EXPECT_EQ(Read(6), "header");
    EXPECT_EQ(Read(4), "body");
    Await(device->ClearInput());
    testbed.Send("next");
    EXPECT_EQ(Read(4), "next");
}

TEST_F(Usb, AReplyThatMissedItsDeadlineIsNotTakenForTheNextOne) {
    EXPECT_THAT([&] { Read(6, 20ms); }, ThrowsMessage<Failure>(HasSubstr("in time")));
    testbed.Send(std::string(4106, 'x'));
    Await(device->ClearInput());
    testbed.Send("answer");
    EXPECT_EQ(Read(6), "answer");
}

TEST_F(Usb, AStallFailsOneTransferAndAnUnpluggedDeviceFailsAll) {
    testbed.Fail(EPIPE);
    EXPECT_THROW(Await(device->Write("one", kPatience)), Failure);
    // The testbed keeps failing with EPIPE until the halt is cleared, so this passes only if the
    // device cleared it.
    Await(device->Write("two", kPatience));

    auto reading = device->Read(6, kPatience);
    testbed.Fail(ENODEV);
    EXPECT_THAT([&] { Await(std::move(reading)); }, ThrowsMessage<Failure>(HasSubstr("NO_DEVICE")));
    EXPECT_THROW(Await(device->Write("three", kPatience)), Failure);
    EXPECT_THAT(testbed.Received(), ElementsAre("two"));
}

TEST_F(Usb, ShuttingDownCancelsATransferThatWouldTakeHours) {
    runtime.Spawn(device->Read(6, 10h));
    EXPECT_EQ(testbed.WaitingReads(), 1U);
    runtime.ShutDown();
    // Only reaping removes a request, so zero means that the read was discarded and also
    // collected.
    EXPECT_EQ(testbed.WaitingReads(), 0U);
}

}  // namespace
}  // namespace Quorvalette::Testing
