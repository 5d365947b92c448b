#pragma once

#include <QByteArray>

#include "runtime/Clock.hpp"

namespace Quorvalette {

class Http {
public:
    virtual ~Http() = default;

    /// Requests a percent-encoded address and returns the body. An error status, a certificate
    /// that does not verify or a missed deadline throws Failure, whose text never holds the query.
    virtual Task<QByteArray> Get(QByteArray url, Duration limit) = 0;
};

}  // namespace Quorvalette
