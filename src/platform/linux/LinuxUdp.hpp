#pragma once

#include "platform/Udp.hpp"

namespace Quorvalette {

class Runtime;

/// UDP through Qt Network. Only the host that was asked is listened to.
class LinuxUdp final : public Udp {
public:
    explicit LinuxUdp(Runtime& runtime) : runtime_(runtime) {}

    Task<QByteArray> Exchange(QString host, quint16 port, QByteArray request,
                              Duration limit) override;

private:
    Runtime& runtime_;
};

}  // namespace Quorvalette
