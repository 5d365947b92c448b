/*
 * Builds the board's drivers together in one private object and hands them out as a Platform.
 * Since the class holds only a pointer to that object, the driver headers are needed here alone.
 */
#include "platform/linux/LinuxPlatform.hpp"

#include "platform/linux/LinuxAudio.hpp"
#include "platform/linux/LinuxDrives.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "platform/linux/LinuxHttp.hpp"
#include "platform/linux/LinuxSerial.hpp"
#include "platform/linux/LinuxSystem.hpp"
#include "platform/linux/LinuxUdp.hpp"
#include "platform/linux/LinuxUsb.hpp"
#include "platform/linux/LinuxWifi.hpp"

namespace Quorvalette {

struct LinuxPlatform::Drivers {
    Drivers(Runtime& runtime, const QDBusConnection& bus, const QString& boardFolder)
        : usb(runtime),
          system(runtime, files, bus, {.scripts = boardFolder}),
          http(runtime),
          udp(runtime),
          drives(runtime, bus),
          wifi(runtime, bus) {}

    // Has to stay above system, which is built from it: members are constructed in the order of
    // declaration and destroyed in reverse.
    LinuxFileSystem files;
    LinuxUsbHost usb;
    LinuxSerialHost serial;
    LinuxSystem system;
    LinuxAudio audio;
    LinuxHttp http;
    LinuxUdp udp;
    LinuxDrives drives;
    LinuxWifi wifi;
};

LinuxPlatform::LinuxPlatform(Runtime& runtime, const QString& boardFolder)
    : drivers_(std::make_unique<Drivers>(runtime, QDBusConnection::systemBus(), boardFolder)) {}

LinuxPlatform::~LinuxPlatform() = default;

Platform LinuxPlatform::platform() {
    // The binding must name each member of Drivers in its declared order, so a new driver changes
    // this line as well.
    auto& [files, usb, serial, system, audio, http, udp, drives, wifi] = *drivers_;
    return {files, usb, serial, system, audio, http, udp, drives, wifi};
}

}  // namespace Quorvalette
