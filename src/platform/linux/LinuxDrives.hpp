#pragma once

#include "platform/Drives.hpp"
#include "platform/linux/DBusObject.hpp"
#include "runtime/Mutex.hpp"

namespace Quorvalette {

/// Removable drives from UDisks2. The drive that the board itself runs from is never among them.
class LinuxDrives final : public Drives {
public:
    LinuxDrives(Runtime& runtime, const QDBusConnection& bus);

    /// A drive that does not mount is passed over, unless it is the only one.
    Task<QStringList> RemovableDevices() override;

private:
    DBusObject udisks_;

    /// Two callers at once would both try to mount a new drive, and one would fail.
    Mutex turn_;
};

}  // namespace Quorvalette
