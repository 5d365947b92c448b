/*
 * Answers the usbdevfs ioctls of an emulated device node through umockdev. An ioctl arrives as a
 * signal and goes to Handle, which takes the lock and passes URBs to Submit, Discard or Reap.
 * Submit only queues a request; data moves in Serve, when the caller reaps or discards. Tests fill
 * packets_ and error_ from their own thread, so the public methods that touch this state take the
 * same mutex.
 */
#include "platform/UsbTestbed.hpp"

#include <linux/usbdevice_fs.h>
#include <sys/ioctl.h>
#include <umockdev.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace Quorvalette::Testing {
namespace {

constexpr std::size_t kPacketSize = 64;
// Serve tells the pipes apart by these addresses, so they must agree with the descriptors in
// kDevices.
constexpr unsigned char kBulkIn = 0x86;
constexpr unsigned char kBulkOut = 0x02;
constexpr auto kNode = "/dev/bus/usb/001/004";

// The descriptors: device, configuration, interface, then an interrupt pipe before the bulk ones.
constexpr auto kDevices = R"(P: /devices/usb1/1-1
N: bus/usb/001/004
E: SUBSYSTEM=usb
E: DEVTYPE=usb_device
E: DEVNAME=/dev/bus/usb/001/004
A: busnum=1\n
A: devnum=4\n
A: speed=12\n
A: bConfigurationValue=1\n
H: descriptors=)"
                          "120100020000004092196806000100000001"
                          "090227000101008032"
                          "0904000003FF000000"
                          "07058103080001"
                          "07050202400000"
                          "07058602400000"
                          R"(

P: /devices/adapter/tty/ttyACM0
N: ttyACM0
E: SUBSYSTEM=tty
E: DEVNAME=/dev/ttyACM0
E: ID_VENDOR_ID=2341
E: ID_MODEL_ID=8036

P: /devices/adapter
E: SUBSYSTEM=usb-interface
E: DRIVER=cdc_acm
L: driver=../../bus/usb/drivers/cdc_acm
)";

// The caller picks T to fit the ioctl; nothing checks that the data is large enough for it.
template <typename T>
T& View(UMockdevIoctlData* data) {
    return *reinterpret_cast<T*>(data->data);
}

/// Fetches what a pointer in the caller's memory points to.
UMockdevIoctlData* Follow(UMockdevIoctlData* data, std::size_t offset, std::size_t size) {
    return umockdev_ioctl_data_resolve(data, offset, size, nullptr);
}

}  // namespace

UsbTestbed::UsbTestbed() : testbed_(umockdev_testbed_new()), handler_(umockdev_ioctl_base_new()) {
    // The lambda captures nothing, so the plus turns it into the plain function pointer that a
    // GLib callback needs; the object comes in as user data. An error number becomes a result of
    // -1 with that errno, and TRUE marks the ioctl as handled.
    const auto handle = +[](UMockdevIoctlBase*, UMockdevIoctlClient* client, UsbTestbed* self) {
        const int error = self->Handle(client);
        umockdev_ioctl_client_complete(client, error == 0 ? 0 : -1, error);
        return gboolean(TRUE);
    };
    g_signal_connect(handler_, "handle-ioctl", G_CALLBACK(handle), this);
    if (!umockdev_testbed_add_from_string(testbed_, kDevices, nullptr) ||
        !umockdev_testbed_attach_ioctl(testbed_, kNode, handler_, nullptr)) {
        throw std::runtime_error("Cannot set up the USB devices.");
    }
}

UsbTestbed::~UsbTestbed() {
    // The handler holds a plain pointer to this object, so it is detached before anything is
    // released.
    umockdev_testbed_detach_ioctl(testbed_, kNode, nullptr);
    g_object_unref(testbed_);
    g_object_unref(handler_);
}

void UsbTestbed::Send(const std::string& message) {
    const std::scoped_lock lock(mutex_);
    // A message of 4106 bytes becomes 64 full packets and one of 10. One of 640 bytes becomes ten
    // full packets with no short one, so it does not end a longer read. An empty message queues
    // nothing.
    for (std::size_t start = 0; start < message.size(); start += kPacketSize) {
        packets_.push_back(message.substr(start, kPacketSize));
    }
}

void UsbTestbed::Fail(int error) {
    const std::scoped_lock lock(mutex_);
    error_ = error;
}

std::vector<std::string> UsbTestbed::Received() {
    const std::scoped_lock lock(mutex_);
    return received_;
}

// Counts requests of both directions that were not reaped yet, finished or not.
std::size_t UsbTestbed::WaitingReads() {
    const std::scoped_lock lock(mutex_);
    return requests_.size();
}

int UsbTestbed::Handle(UMockdevIoctlClient* client) {
    const std::scoped_lock lock(mutex_);
    UMockdevIoctlData* argument = umockdev_ioctl_client_get_arg(client);
    switch (umockdev_ioctl_client_get_request(client)) {
        case USBDEVFS_GET_CAPABILITIES: {
            g_autoptr(UMockdevIoctlData) capabilities = Follow(argument, 0, sizeof(__u32));
            View<__u32>(capabilities) = USBDEVFS_CAP_ZERO_PACKET | USBDEVFS_CAP_NO_PACKET_SIZE_LIM;
            return 0;
        }
        case USBDEVFS_CLAIMINTERFACE:
            // The exchange returns the old state: the first claim gets 0, and another gets EBUSY
            // until the interface is released.
            return std::exchange(claimed_, true) ? EBUSY : 0;
        case USBDEVFS_RELEASEINTERFACE:
            claimed_ = false;
            return 0;
        case USBDEVFS_CLEAR_HALT:
            error_ = 0;
            return 0;
        case USBDEVFS_SUBMITURB:
            return Submit(argument);
        case USBDEVFS_DISCARDURB:
            return Discard(argument);
        case USBDEVFS_REAPURBNDELAY:
            return Reap(argument);
        default:
            return ENOTTY;
    }
}

int UsbTestbed::Submit(UMockdevIoctlData* argument) {
    // Only a missing device is refused at once. Another error, such as EPIPE, lets the request in
    // and shows up later as its status.
    if (error_ == ENODEV) {
        return error_;
    }
    UMockdevIoctlData* header = Follow(argument, 0, sizeof(usbdevfs_urb));
    const int length = View<usbdevfs_urb>(header).buffer_length;
    // The request owns both references until Reap drops them.
    requests_.push_back({header, Follow(header, offsetof(usbdevfs_urb, buffer), length)});
    return 0;
}

// Requests are served in order up to the wanted one, so earlier ones get the waiting packets
// first. If serving completes the wanted request, it counts as too late to cancel: the result is
// EINVAL and the caller still reaps its data. A cancelled request also stays queued until it is
// reaped.
int UsbTestbed::Discard(UMockdevIoctlData* argument) {
    for (Request& request : requests_) {
        // What was ready has moved by now, however late the caller is.
        Serve(request);
        if (request.header->client_addr == View<gulong>(argument) && !request.finished) {
            View<usbdevfs_urb>(request.header).status = -ENOENT;
            request.finished = true;
            return 0;
        }
    }
    return EINVAL;
}

int UsbTestbed::Reap(UMockdevIoctlData* argument) {
    if (requests_.empty()) {
        return EAGAIN;
    }
    // Only the oldest request is considered, so completions come in the order of submission, and a
    // finished one behind an unfinished one waits.
    Request& request = requests_.front();
    Serve(request);
    if (!request.finished) {
        return EAGAIN;
    }
    g_autoptr(UMockdevIoctlData) result = Follow(argument, 0, sizeof(void*));
    // The caller gets its URB back through this pointer, so the header is linked before its
    // reference is dropped.
    umockdev_ioctl_data_set_ptr(result, 0, request.header);
    umockdev_ioctl_data_unref(request.header);
    umockdev_ioctl_data_unref(request.buffer);
    requests_.pop_front();
    return 0;
}

// Moves what is ready into or out of one request. A pending error goes before data, so a failed
// write never reaches received_. A read without packets stays unfinished and keeps its partial
// length, so a later call continues where this one stopped.
void UsbTestbed::Serve(Request& request) {
    if (request.finished) {
        return;
    }
    auto& urb = View<usbdevfs_urb>(request.header);
    char* buffer = &View<char>(request.buffer);
    const auto finish = [&](int error) {
        urb.status = -error;
        request.finished = true;
    };
    if (error_ != 0) {
        finish(error_);
    } else if (urb.endpoint == kBulkOut) {
        received_.emplace_back(buffer, urb.actual_length = urb.buffer_length);
        finish(0);
    }
    while (urb.endpoint == kBulkIn && !request.finished && !packets_.empty()) {
        const std::string packet = std::move(packets_.front());
        packets_.pop_front();
        // A packet is never split: 14 bytes for a request with 6 left fail with EOVERFLOW, and the
        // packet is lost.
        if (std::ssize(packet) > urb.buffer_length - urb.actual_length) {
            return finish(EOVERFLOW);
        }
        urb.actual_length += int(packet.copy(buffer + urb.actual_length, packet.size()));
        // With 512 bytes asked for, "abc" ends the read at 3, while a full packet of 64 leaves it
        // open for more.
        if (packet.size() < kPacketSize || urb.actual_length == urb.buffer_length) {
            finish(0);
        }
    }
}

}  // namespace Quorvalette::Testing
