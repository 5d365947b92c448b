#pragma once

#include <QByteArray>
#include <QDateTime>

#include <optional>

// The two datagrams of a network-time request (RFC 4330).
namespace Quorvalette {

inline constexpr quint16 kSntpPort = 123;

QByteArray SntpRequest();

/// The server's transmit time; none when the reply is short or its time stamp zero.
std::optional<QDateTime> SntpReplyTime(const QByteArray& reply);

}  // namespace Quorvalette
