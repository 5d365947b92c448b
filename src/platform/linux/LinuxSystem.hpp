#pragma once

#include "platform/System.hpp"
#include "platform/linux/DBusObject.hpp"
#include "runtime/Mutex.hpp"

namespace Quorvalette {

class FileSystem;

/// Time from timedated, power from logind, the backlight from sysfs, and the board's scripts.
class LinuxSystem final : public System {
public:
    struct Folders {
        QString scripts;
        QString backlights = "/sys/class/backlight";
    };

    LinuxSystem(Runtime& runtime, FileSystem& files, const QDBusConnection& bus, Folders folders);

    Task<> RunScript(BoardScript script) override;
    Task<> BeginShutdown(ShutdownKind kind, Duration delay) override;
    Task<> SetSystemDateTime(QDateTime time) override;
    Task<QStringList> SupportedTimeZones() override;
    Task<> ChangeTimeZone(QString name) override;
    Task<> AutoUpdateTimeZone(Duration limit) override;
    Task<> SetBrightnessLevel(double level) override;

private:
    Runtime& runtime_;
    FileSystem& files_;
    Folders folders_;
    DBusObject timedated_;
    DBusObject logind_;

    /// Keeps the steps of a dragged slider in their order.
    Mutex backlightTurn_;
};

}  // namespace Quorvalette
