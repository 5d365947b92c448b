/*
 * Plays a network time server in memory. Exchange checks the request, spends time on the clock,
 * then either throws or writes the time of time_ into a blank packet, shaped by the fault that is
 * set.
 */
#include "simulator/SimulatedTimeServer.hpp"

#include <QtEndian>

#include "runtime/Failure.hpp"

namespace Quorvalette::Simulation {
namespace {

constexpr quint16 kPort = 123;
constexpr qsizetype kPacketSize = 48;
constexpr qsizetype kTransmitTimeOffset = 40;
constexpr int kClientMode = 3;
constexpr char kVersion3Server = 0x1C;
constexpr qint64 kSecondsFrom1900To1970 = 2'208'988'800;
constexpr Duration kRoundTrip = 40ms;

/// Seconds since 1900 in the upper half, their fraction in the lower.
quint64 TimeStamp(const QDateTime& time) {
    const quint64 seconds = time.toSecsSinceEpoch() + kSecondsFrom1900To1970;
    // 500 ms become (500 << 32) / 1000 = 2^31, half of the lower word; shifting before dividing
    // keeps the fraction.
    return (seconds << 32) + (static_cast<quint64>(time.time().msec()) << 32) / 1000;
}

}  // namespace

Task<QByteArray> SimulatedTimeServer::Exchange(QString host, quint16 port, QByteArray request,
                                               Duration limit) {
    // The size is tested before at(0), so an empty request is never indexed.
    const bool understood =
        port == kPort && request.size() == kPacketSize && (request.at(0) & 7) == kClientMode;
    if (!understood || fault_ == Fault::Silent) {
        // Silence costs the caller its whole limit.
        co_await clock_.Delay(limit);
        throw Failure(host + " does not answer.");
    }
    co_await clock_.Delay(kRoundTrip);

    QByteArray reply(kPacketSize, 0);
    reply[0] = kVersion3Server;
    if (fault_ != Fault::ZeroTime) {
        qToBigEndian(TimeStamp(time_.Now()), reply.data() + kTransmitTimeOffset);
    }
    // Four bytes fewer leave 44, so the time stamp loses its lower half.
    co_return fault_ == Fault::ShortReply ? reply.chopped(4) : reply;
}

}  // namespace Quorvalette::Simulation
