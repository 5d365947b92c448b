#include "platform/linux/LinuxUsbDevice.hpp"

#include <libusb.h>

#include <QScopeGuard>

#include <algorithm>
#include <span>

#include "runtime/Failure.hpp"
#include "runtime/Workers.hpp"

namespace Quorvalette {
namespace {

constexpr int kInterface = 0;

// The longest that a transfer holds a worker at a time, and so the longest that it delays a
// shutdown.
constexpr std::chrono::microseconds kSlice = 100ms;

constexpr Duration kLeftoverWait = 5ms;
constexpr qsizetype kLeftoverChunk = 16 << 10;
constexpr int kMostLeftoverChunks = 16;

/// A bulk transfer under way. One that is given up is cancelled before its buffer goes.
class BulkTransfer {
public:
    BulkTransfer(libusb_context* context, libusb_device_handle* handle, quint8 pipe,
                 QByteArray buffer, Duration limit)
        : context_(context), buffer_(std::move(buffer)) {
        // To libusb, no time means no deadline.
        const auto limitMs =
            std::chrono::ceil<std::chrono::milliseconds>(std::clamp<Duration>(limit, 1ms, 24h));
        libusb_fill_bulk_transfer(
            transfer_.get(), handle, pipe, reinterpret_cast<unsigned char*>(buffer_.data()),
            int(buffer_.size()),
            [](libusb_transfer* done) { *static_cast<int*>(done->user_data) = 1; }, &finished_,
            limitMs.count());
        if ((pipe & LIBUSB_ENDPOINT_IN) == 0) {
            // A frame that fills its last packet still needs a short one to end it.
            transfer_->flags = LIBUSB_TRANSFER_ADD_ZERO_PACKET;
        }
        if (const int error = libusb_submit_transfer(transfer_.get())) {
            throw Failure(QString("The USB transfer did not start: ") + libusb_strerror(error));
        }
    }

    ~BulkTransfer() {
        if (!finished_) {
            libusb_cancel_transfer(transfer_.get());
            while (!WaitOneSlice()) {
            }
        }
    }
    Q_DISABLE_COPY_MOVE(BulkTransfer)

    /// True once the transfer has ended, in whichever way.
    bool WaitOneSlice() {
        timeval slice{.tv_sec = 0, .tv_usec = kSlice.count()};
        libusb_handle_events_timeout_completed(context_, &slice, &finished_);
        return finished_ != 0;
    }

    [[nodiscard]] libusb_transfer_status Status() const { return transfer_->status; }
    [[nodiscard]] QByteArray Moved() const { return buffer_.left(transfer_->actual_length); }

private:
    libusb_context* context_;
    QByteArray buffer_;
    std::unique_ptr<libusb_transfer, decltype(&libusb_free_transfer)> transfer_{
        libusb_alloc_transfer(0), libusb_free_transfer};
    int finished_ = 0;
};

std::optional<LinuxUsbDevice::Pipes> FirstBulkPipes(libusb_device* device) {
    libusb_config_descriptor* configuration = nullptr;
    if (libusb_get_active_config_descriptor(device, &configuration) != 0) {
        return std::nullopt;
    }
    const auto release = qScopeGuard([&] { libusb_free_config_descriptor(configuration); });
    if (configuration->bNumInterfaces == 0 || configuration->interface->num_altsetting == 0) {
        return std::nullopt;
    }

    LinuxUsbDevice::Pipes pipes;
    const libusb_interface_descriptor& interface = *configuration->interface->altsetting;
    for (const auto& endpoint : std::span(interface.endpoint, interface.bNumEndpoints)) {
        if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK) {
            continue;
        }
        const bool isIn = (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN) != 0;
        if (isIn && pipes.in == 0) {
            pipes.in = endpoint.bEndpointAddress;
            pipes.inPacketSize = endpoint.wMaxPacketSize;
        } else if (!isIn && pipes.out == 0) {
            pipes.out = endpoint.bEndpointAddress;
        }
    }
    return pipes.inPacketSize > 0 && pipes.out != 0 ? std::optional(pipes) : std::nullopt;
}

}  // namespace

std::shared_ptr<UsbDevice> LinuxUsbDevice::Open(Workers& workers,
                                                std::shared_ptr<libusb_context> context,
                                                libusb_device* device) {
    const auto pipes = FirstBulkPipes(device);
    libusb_device_handle* handle = nullptr;
    if (!pipes || libusb_open(device, &handle) != 0) {
        return nullptr;
    }
    if (libusb_claim_interface(handle, kInterface) != 0) {
        libusb_close(handle);
        return nullptr;
    }
    return std::make_shared<LinuxUsbDevice>(workers, std::move(context), handle, *pipes);
}

LinuxUsbDevice::LinuxUsbDevice(Workers& workers, std::shared_ptr<libusb_context> context,
                               libusb_device_handle* handle, Pipes pipes)
    : workers_(workers), context_(std::move(context)), handle_(handle), pipes_(pipes) {}

LinuxUsbDevice::~LinuxUsbDevice() {
    libusb_release_interface(handle_, kInterface);
    libusb_close(handle_);
}

Task<> LinuxUsbDevice::ClearInput() {
    surplus_.clear();
    // Listening for leftovers takes time, which exchanges that went well are spared.
    for (int chunk = 0; !inStep_; ++chunk) {
        if (chunk == kMostLeftoverChunks) {
            throw Failure("The USB device does not stop sending.");
        }
        const Outcome leftover =
            co_await Transfer(pipes_.in, QByteArray(kLeftoverChunk, 0), kLeftoverWait);
        inStep_ = leftover.timedOut && leftover.moved.isEmpty();
    }
}

Task<> LinuxUsbDevice::Write(QByteArray bytes, Duration limit) {
    const Outcome outcome = co_await Transfer(pipes_.out, bytes, limit);
    if (outcome.moved.size() < bytes.size()) {
        throw Failure("The USB device did not take the command in time.");
    }
}

Task<QByteArray> LinuxUsbDevice::Read(qsizetype count, Duration limit) {
    inStep_ = false;
    QByteArray bytes = std::exchange(surplus_, {});
    if (bytes.size() < count) {
        // Whole packets only: the kernel fails a packet that does not fit into the buffer.
        const qsizetype packets = (count - bytes.size() - 1) / pipes_.inPacketSize + 1;
        const Outcome outcome =
            co_await Transfer(pipes_.in, QByteArray(packets * pipes_.inPacketSize, 0), limit);
        if (outcome.timedOut) {
            throw Failure("The USB device did not answer in time.");
        }
        bytes += outcome.moved;
    }
    inStep_ = bytes.size() == count;
    surplus_ = bytes.mid(count);
    co_return bytes.left(count);
}

Task<LinuxUsbDevice::Outcome> LinuxUsbDevice::Transfer(quint8 pipe, QByteArray buffer,
                                                       Duration limit) {
    BulkTransfer transfer(context_.get(), handle_, pipe, std::move(buffer), limit);
    while (!co_await workers_.Run([&] { return transfer.WaitOneSlice(); })) {
    }

    const auto status = transfer.Status();
    if (status == LIBUSB_TRANSFER_STALL) {
        co_await workers_.Run([handle = handle_, pipe] { libusb_clear_halt(handle, pipe); });
    }
    if (status != LIBUSB_TRANSFER_COMPLETED && status != LIBUSB_TRANSFER_TIMED_OUT) {
        throw Failure(QString("The USB transfer failed: ") + libusb_error_name(status));
    }
    co_return Outcome{transfer.Moved(), status == LIBUSB_TRANSFER_TIMED_OUT};
}

}  // namespace Quorvalette
