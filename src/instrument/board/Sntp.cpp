/*
 * Builds the client's time request and turns the server's reply into a UTC time in milliseconds.
 */
#include "instrument/board/Sntp.hpp"

#include <QtEndian>

namespace Quorvalette {
namespace {

constexpr qsizetype kPacketSize = 48;
constexpr qsizetype kTransmitTimeOffset = 40;
// Leap indicator 0, version 3 and mode 3 (client), packed into one byte.
constexpr char kVersion3Client = 0x1B;

}  // namespace

QByteArray SntpRequest() {
    QByteArray request(kPacketSize, 0);
    request[0] = kVersion3Client;
    return request;
}

std::optional<QDateTime> SntpReplyTime(const QByteArray& reply) {
    if (reply.size() < kPacketSize) {
        return std::nullopt;
    }
    const qint64 seconds = qFromBigEndian<quint32>(reply.data() + kTransmitTimeOffset);
    const qint64 fraction = qFromBigEndian<quint32>(reply.data() + kTransmitTimeOffset + 4);
    if (seconds == 0 && fraction == 0) {
        return std::nullopt;
    }
    const QDateTime epoch({1900, 1, 1}, {0, 0}, Qt::UTC);
    // The fraction counts 2^-32 s: 0x80000000 gives 500 ms. The product needs more than 32 bits,
    // hence qint64.
    return epoch.addMSecs(seconds * 1000 + ((fraction * 1000) >> 32));
}

}  // namespace Quorvalette
