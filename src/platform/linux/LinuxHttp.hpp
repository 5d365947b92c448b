#pragma once

#include "platform/Http.hpp"

namespace Quorvalette {

class Runtime;

/// HTTP and HTTPS through Qt Network, trusting the system's certificate authorities.
class LinuxHttp final : public Http {
public:
    explicit LinuxHttp(Runtime& runtime) : runtime_(runtime) {}

    Task<QByteArray> Get(QByteArray url, Duration limit) override;

private:
    Runtime& runtime_;
};

}  // namespace Quorvalette
