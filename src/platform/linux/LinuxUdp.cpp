#include "platform/linux/LinuxUdp.hpp"

#include <QNetworkDatagram>
#include <QUdpSocket>

#include "runtime/Condition.hpp"

namespace Quorvalette {

Task<QByteArray> LinuxUdp::Exchange(QString host, quint16 port, QByteArray request,
                                    Duration limit) {
    Condition ended(runtime_);
    std::optional<QByteArray> reply;
    QString error;

    QUdpSocket socket;
    QObject::connect(&socket, &QUdpSocket::connected, [&] { socket.write(request); });
    QObject::connect(&socket, &QUdpSocket::readyRead, [&] {
        const QNetworkDatagram datagram = socket.receiveDatagram();
        if (datagram.isValid() && !reply) {
            reply = datagram.data();
            ended.NotifyAll();
        }
    });
    QObject::connect(&socket, &QUdpSocket::errorOccurred, [&] {
        error = socket.errorString();
        ended.NotifyAll();
    });
    socket.connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);

    const bool inTime = co_await ended.Until([&] { return reply || !error.isEmpty(); }, limit);
    if (!reply) {
        throw Failure(QString("No reply from %1: %2").arg(host, inTime ? error : "Timed out"));
    }
    co_return *reply;
}

}  // namespace Quorvalette
