/*
 * Tests the serial port over a pseudo-terminal and the UDP exchange over loopback sockets, all in
 * real time. For the port, the test holds the device's end and reads or writes it directly, while
 * the port's signals gather received bytes and count losses. For UDP, a bound socket is the
 * server, and a test decides whether it answers.
 */
#include <fcntl.h>
#include <gmock/gmock.h>
#include <termios.h>
#include <unistd.h>

#include <QFile>
#include <QNetworkDatagram>
#include <QSocketNotifier>
#include <QUdpSocket>

#include <numeric>

#include "platform/linux/LinuxSerial.hpp"
#include "platform/linux/LinuxUdp.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

/// A real port, whose device is the other end of a pseudo-terminal.
class Serial : public RealTimeTest {
protected:
    void SetUp() override {
        const int descriptor = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
        // The other end cannot be opened until it is unlocked, so this comes before the port is
        // opened.
        ASSERT_EQ(unlockpt(descriptor), 0);
        // Unbuffered, so that what is written or read here goes straight to the terminal.
        device.open(descriptor, QFile::ReadWrite | QFile::Unbuffered, QFile::AutoCloseHandle);
        portName = ptsname(descriptor);
        port = host.Open(portName, 1'152'000);
        QObject::connect(port.get(), &SerialPort::Received,
                         [this](const QByteArray& bytes) { received += bytes; });
        QObject::connect(port.get(), &SerialPort::Lost, [this] { ++losses; });
    }

    QFile device;
    QString portName;
    LinuxSerialHost host;
    std::unique_ptr<SerialPort> port;
    QByteArray received;
    int losses = 0;
};

TEST_F(Serial, EveryByteValuePassesUnchangedAndALastWriteNeedsNoEventLoop) {
    termios line{};
    // On Linux, asking the device's end gives the settings made at the port's end.
    tcgetattr(device.handle(), &line);
    EXPECT_EQ(cfgetospeed(&line), speed_t(B1152000));

    QByteArray bytes(256, 0);
    // The values 0 to 255 include line ends, flow control and interrupt characters, which a
    // terminal left in its usual mode would change or swallow.
    std::iota(bytes.begin(), bytes.end(), 0);
    device.write(bytes);
    AdvanceUntil([&] { return received.size() >= bytes.size(); });
    EXPECT_EQ(received, bytes);

    port->Write(bytes);
    // The port is destroyed without a turn of the event loop, so the bytes must have gone out by
    // then.
    port.reset();
    EXPECT_EQ(device.read(bytes.size()), bytes);
}

TEST_F(Serial, AMissingPortIsNullAndOneInUseFailsUntilItIsClosed) {
    EXPECT_EQ(host.Open(folder.filePath("ttyNone"), 9600), nullptr);
    // The fixture still holds this port; once it lets go, the same call succeeds.
    EXPECT_THROW(host.Open(portName, 9600), Failure);
    port.reset();
    EXPECT_NE(host.Open(portName, 9600), nullptr);
}

TEST_F(Serial, AnUnpluggedPortIsLostOnce) {
    // Closing the device's end hangs up the line, much as pulling out the plug does.
    device.close();
    EXPECT_TRUE(AdvanceUntil([&] { return losses > 0; }, 20s));
    EXPECT_THROW(port->Write("x"), Failure);
    // Leaves time for a second report, which must not come.
    Advance(20ms);
    EXPECT_EQ(losses, 1);
}

// A USB port takes only a few writes at a time, far fewer than the setting up of the pins makes.
TEST_F(Serial, ABurstThatTheDeviceCannotTakeAtOnceArrivesLater) {
    QByteArray sent;
    // Nobody reads during this loop. The texts "0", "1" and so on reach 60,000 bytes after 14,222
    // writes: 38,890 bytes up to 9999, then 4,222 numbers of 5 digits. This is more than the
    // terminal takes at once, so the port has to keep the rest and send it in order.
    for (int count = 0; sent.size() < 60'000; ++count) {
        port->Write(QByteArray::number(count));
        sent += QByteArray::number(count);
    }

    QByteArray heard;
    QSocketNotifier readable(device.handle(), QSocketNotifier::Read);
    QObject::connect(&readable, &QSocketNotifier::activated, [&] {
        QByteArray piece(4096, 0);
        heard += piece.left(read(device.handle(), piece.data(), piece.size()));
    });
    // A loss ends the wait early, and the comparison then fails.
    AdvanceUntil([&] { return heard.size() >= sent.size() || losses > 0; });
    EXPECT_TRUE(heard == sent);
}

TEST_F(Serial, ADeviceThatStopsListeningIsLostBeforeMemoryFills) {
    // 1024 writes of 1024 bytes make 1 MiB. With no reader, Write must throw before they are all
    // done.
    const auto writeAMegabyte = [&] {
        for (int count = 0; count < 1024; ++count) {
            port->Write(QByteArray(1024, 'x'));
        }
    };
    EXPECT_THROW(writeAMegabyte(), Failure);
    EXPECT_TRUE(AdvanceUntil([&] { return losses == 1; }));
}

class UdpExchange : public RealTimeTest {
protected:
    // Without a port number the system picks a free one, which the tests ask for later.
    void SetUp() override { ASSERT_TRUE(server.bind(QHostAddress::LocalHost)); }

    QUdpSocket server;
    LinuxUdp udp{runtime};
};

TEST_F(UdpExchange, ReturnsTheReplyOfTheServerAndOfNobodyElse) {
    QObject::connect(&server, &QUdpSocket::readyRead, [this] {
        const QNetworkDatagram request = server.receiveDatagram();
        // The forged answer leaves first and from another port, so an exchange that took the first
        // datagram to arrive would return it.
        QUdpSocket().writeDatagram("forged", request.senderAddress(), request.senderPort());
        server.writeDatagram(request.makeReply("re: " + request.data()));
    });
    EXPECT_EQ(Await(udp.Exchange("localhost", server.localPort(), "time?", 1min)), "re: time?");
}

TEST_F(UdpExchange, SilenceAndAnUnknownHostFail) {
    // Nothing here handles the server's readyRead, so the request arrives and stays unanswered.
    EXPECT_THAT([&] { Await(udp.Exchange("127.0.0.1", server.localPort(), "time?", 30ms)); },
                ThrowsMessage<Failure>(HasSubstr("Timed out")));
    // The empty part between the dots makes this no valid host name.
    EXPECT_THAT([&] { Await(udp.Exchange("no..name", 123, "time?", 50s)); },
                ThrowsMessage<Failure>(HasSubstr("not found")));
}

}  // namespace
}  // namespace Quorvalette::Testing
