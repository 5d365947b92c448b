#pragma once

#include <QByteArray>
#include <QStringList>

#include <memory>

#include "runtime/Clock.hpp"

namespace Quorvalette {

/// The first bulk-in and bulk-out pipes of an open device. A transfer that fails or misses its
/// deadline throws Failure. The device closes when it is destroyed, so hold it across a transfer.
class UsbDevice {
public:
    virtual ~UsbDevice() = default;

    /// Discards what an earlier exchange left unread.
    virtual Task<> ClearInput() = 0;

    virtual Task<> Write(QByteArray bytes, Duration limit) = 0;

    /// One transfer, which may end with fewer bytes than were asked for.
    virtual Task<QByteArray> Read(qsizetype count, Duration limit) = 0;
};

class UsbHost {
public:
    virtual ~UsbHost() = default;

    /// The ids of the attached devices of one kind.
    virtual Task<QStringList> Find(quint16 vendorId, quint16 productId) = 0;

    /// Null when the device cannot be opened, also while it is still open from before.
    virtual Task<std::shared_ptr<UsbDevice>> Open(QString id) = 0;
};

}  // namespace Quorvalette
