"""As much of UDisks2 as finding and mounting a drive takes."""

import dbus
import dbusmock

BUS_NAME = 'org.freedesktop.UDisks2'
MAIN_OBJ = '/org/freedesktop/UDisks2'
MAIN_IFACE = dbusmock.OBJECT_MANAGER_IFACE
IS_OBJECT_MANAGER = True
FILESYSTEM = BUS_NAME + '.Filesystem'


def mount_points(*folders):
    return dbus.Array([dbus.ByteArray(f.encode() + b'\0') for f in folders], signature='ay')


def mount(volume):
    if volume.is_broken or volume.Get(FILESYSTEM, 'MountPoints'):
        raise dbus.exceptions.DBusException(name=BUS_NAME + '.Error.Failed')
    volume.Set(FILESYSTEM, 'MountPoints', mount_points(volume.folder))
    return volume.folder


def add_volume(name, mounted=(), removable=True, broken=False, **block):
    """The volume "sdb1" lies on the drive "sdb"."""
    root = dbusmock.get_object(MAIN_OBJ)
    drive = f'{MAIN_OBJ}/drives/{name[:-1]}'
    if drive not in dbusmock.get_objects():
        root.AddObject(drive, BUS_NAME + '.Drive', {'Removable': removable}, [])
    path = f'{MAIN_OBJ}/block_devices/{name}'
    root.AddObject(path, BUS_NAME + '.Block', {'Drive': dbus.ObjectPath(drive), **block}, [])
    volume = dbusmock.get_object(path)
    volume.folder, volume.is_broken, volume.mount = '/media/' + name, broken, mount
    volume.AddProperties(FILESYSTEM, {'MountPoints': mount_points(*mounted)})
    volume.AddMethod(FILESYSTEM, 'Mount', 'a{sv}', 's', 'ret = self.mount(self)')


def load(_mock):
    pass
