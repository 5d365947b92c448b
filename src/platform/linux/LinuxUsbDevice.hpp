#pragma once

#include "platform/Usb.hpp"

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

namespace Quorvalette {

class Workers;

/// A device whose first interface is claimed through libusb.
class LinuxUsbDevice final : public UsbDevice {
public:
    struct Pipes {
        quint8 in = 0;
        quint8 out = 0;
        qsizetype inPacketSize = 0;
    };

    /// Blocks. Null when the device has no bulk pipes, is in use, or is not ours to open.
    static std::shared_ptr<UsbDevice> Open(Workers& workers,
                                           std::shared_ptr<libusb_context> context,
                                           libusb_device* device);

    LinuxUsbDevice(Workers& workers, std::shared_ptr<libusb_context> context,
                   libusb_device_handle* handle, Pipes pipes);
    ~LinuxUsbDevice() override;
    Q_DISABLE_COPY_MOVE(LinuxUsbDevice)

    Task<> ClearInput() override;
    Task<> Write(QByteArray bytes, Duration limit) override;
    Task<QByteArray> Read(qsizetype count, Duration limit) override;

private:
    struct Outcome {
        QByteArray moved;
        bool timedOut = false;
    };

    Task<Outcome> Transfer(quint8 pipe, QByteArray buffer, Duration limit);

    Workers& workers_;
    std::shared_ptr<libusb_context> context_;
    libusb_device_handle* handle_;
    Pipes pipes_;

    /// The rest of a packet that held more than a read asked for.
    QByteArray surplus_;

    /// The last read got exactly its reply, so the device has nothing left over to send.
    bool inStep_ = false;
};

}  // namespace Quorvalette
