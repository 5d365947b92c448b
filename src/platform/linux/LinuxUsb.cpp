#include "platform/linux/LinuxUsb.hpp"

#include <libusb.h>

#include <QScopeGuard>

#include <span>

#include "platform/linux/LinuxUsbDevice.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

void Check(qsizetype result, const char* action) {
    if (result < 0) {
        throw Failure(QString("Cannot %1: %2").arg(action, libusb_strerror(int(result))));
    }
}

QString IdOf(libusb_device* device) {
    return QString("%1:%2")
        .arg(libusb_get_bus_number(device))
        .arg(libusb_get_device_address(device));
}

void ForEachDevice(libusb_context* context, const std::function<void(libusb_device*)>& visit) {
    libusb_device** devices = nullptr;
    const auto count = libusb_get_device_list(context, &devices);
    Check(count, "list the USB devices");
    const auto release = qScopeGuard([&] { libusb_free_device_list(devices, 1); });
    for (libusb_device* device : std::span(devices, count)) {
        visit(device);
    }
}

}  // namespace

Task<QStringList> LinuxUsbHost::Find(quint16 vendorId, quint16 productId) {
    const auto context = co_await Context();
    co_return co_await runtime_.workers().Run([=] {
        QStringList ids;
        ForEachDevice(context.get(), [&](libusb_device* device) {
            libusb_device_descriptor descriptor{};
            libusb_get_device_descriptor(device, &descriptor);
            if (descriptor.idVendor == vendorId && descriptor.idProduct == productId) {
                ids.append(IdOf(device));
            }
        });
        return ids;
    });
}

Task<std::shared_ptr<UsbDevice>> LinuxUsbHost::Open(QString id) {
    const auto context = co_await Context();
    co_return co_await runtime_.workers().Run([context, id, workers = &runtime_.workers()] {
        std::shared_ptr<UsbDevice> opened;
        ForEachDevice(context.get(), [&](libusb_device* device) {
            if (IdOf(device) == id) {
                opened = LinuxUsbDevice::Open(*workers, context, device);
            }
        });
        return opened;
    });
}

Task<std::shared_ptr<libusb_context>> LinuxUsbHost::Context() {
    if (!context_) {
        context_ = co_await runtime_.workers().Run([] {
            libusb_context* context = nullptr;
            Check(libusb_init(&context), "start USB");
            return std::shared_ptr<libusb_context>(context, libusb_exit);
        });
    }
    co_return std::as_const(context_);
}

}  // namespace Quorvalette
