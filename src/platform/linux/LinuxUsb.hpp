#pragma once

#include "platform/Usb.hpp"

struct libusb_context;

namespace Quorvalette {

class Runtime;

/// USB through libusb. Whatever blocks runs on a worker, and never for long at a time.
class LinuxUsbHost final : public UsbHost {
public:
    explicit LinuxUsbHost(Runtime& runtime) : runtime_(runtime) {}

    /// An id is the bus and the address, such as "1:4".
    Task<QStringList> Find(quint16 vendorId, quint16 productId) override;
    Task<std::shared_ptr<UsbDevice>> Open(QString id) override;

private:
    Task<std::shared_ptr<libusb_context>> Context();

    Runtime& runtime_;
    std::shared_ptr<libusb_context> context_;
};

}  // namespace Quorvalette
