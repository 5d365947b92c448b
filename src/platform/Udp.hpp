#pragma once

#include <QByteArray>
#include <QString>

#include "runtime/Clock.hpp"

namespace Quorvalette {

class Udp {
public:
    virtual ~Udp() = default;

    /// Sends one datagram to the host's first IPv4 address and returns the reply. An unknown host
    /// or no reply within `limit` throws Failure.
    virtual Task<QByteArray> Exchange(QString host, quint16 port, QByteArray request,
                                      Duration limit) = 0;
};

}  // namespace Quorvalette
