/*
 * Fetches all UDisks2 objects in one call, picks the writable volumes on removable drives from
 * that snapshot, and returns one folder for each that is or can be mounted. RemovableDevices holds
 * turn_ from the listing to the last mount, so a second caller lists the objects only after the
 * first has finished mounting.
 */
#include "platform/linux/LinuxDrives.hpp"

#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

constexpr auto kBlock = "org.freedesktop.UDisks2.Block";
constexpr auto kDrive = "org.freedesktop.UDisks2.Drive";
constexpr auto kFilesystem = "org.freedesktop.UDisks2.Filesystem";

using Interfaces = QMap<QString, QVariantMap>;
using Objects = QMap<QDBusObjectPath, Interfaces>;

struct Volume {
    QDBusObjectPath path;
    QDBusObjectPath drive;
    QStringList mountPoints;
};

QStringList MountPoints(const QVariantMap& filesystem) {
    QStringList folders;
    for (const QByteArray& point : qdbus_cast<QByteArrayList>(filesystem["MountPoints"])) {
        // The bytes include their closing zero.
        folders.append(QString::fromUtf8(point.constData()));
    }
    return folders;
}

std::vector<Volume> WritableRemovableVolumes(const Objects& objects) {
    std::vector<Volume> volumes;
    // The root volume may come after others of its drive, so its drive is filtered out only once
    // the loop is done. If a removable drive has an unmounted first partition and "/" on its
    // second, the first is added here and erased at the end.
    QList<QDBusObjectPath> systemDrives;
    for (const auto& [path, interfaces] : objects.asKeyValueRange()) {
        if (!interfaces.contains(kFilesystem)) {
            continue;
        }
        const QVariantMap block = interfaces[kBlock];
        const Volume volume{path, block["Drive"].value<QDBusObjectPath>(),
                            MountPoints(interfaces[kFilesystem])};
        if (volume.mountPoints.contains("/")) {
            systemDrives.append(volume.drive);
        }
        // The map is const, so looking up a drive that is not in it yields an empty value, which
        // counts as not removable.
        if (objects[volume.drive][kDrive]["Removable"].toBool() && !block["ReadOnly"].toBool() &&
            !block["HintSystem"].toBool() && !block["HintIgnore"].toBool()) {
            volumes.push_back(volume);
        }
    }
    std::erase_if(volumes,
                  [&](const Volume& volume) { return systemDrives.contains(volume.drive); });
    return volumes;
}

}  // namespace

LinuxDrives::LinuxDrives(Runtime& runtime, const QDBusConnection& bus)
    : udisks_(runtime, bus, "org.freedesktop.UDisks2", "/org/freedesktop/UDisks2",
              "org.freedesktop.DBus.ObjectManager"),
      turn_(runtime.dispatcher()) {}

Task<QStringList> LinuxDrives::RemovableDevices() {
    const auto turn = co_await turn_.Lock();
    const auto objects = co_await udisks_.Ask<Objects>("GetManagedObjects");
    // A mount that needs authorization then fails instead of prompting someone for it.
    const QVariantMap options{{"auth.no_user_interaction", true}};

    QStringList roots;
    std::exception_ptr mountFailure;
    for (const Volume& volume : WritableRemovableVolumes(objects)) {
        if (!volume.mountPoints.isEmpty()) {
            roots.append(volume.mountPoints.first());
            continue;
        }
        try {
            const DBusObject filesystem = udisks_.At(volume.path, kFilesystem);
            roots.append(co_await filesystem.Ask<QString>("Mount", {options}));
        } catch (const Failure&) {
            mountFailure = std::current_exception();
        }
    }
    // If one of two unmounted volumes mounts, its folder is returned and the other's failure
    // dropped; if neither does, the later failure is thrown. With no volumes the list is simply
    // empty.
    if (roots.isEmpty() && mountFailure) {
        std::rethrow_exception(mountFailure);
    }
    co_return roots;
}

}  // namespace Quorvalette
