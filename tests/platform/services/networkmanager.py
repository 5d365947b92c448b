"""Adds to dbusmock's NetworkManager what takes time in the real one: scans, and joining a network."""

import itertools

import dbus
import dbusmock
from dbusmock.templates import networkmanager as nm
from dbusmock.templates.networkmanager import BUS_NAME, IS_OBJECT_MANAGER, MAIN_OBJ
from gi.repository import GLib

MAIN_IFACE = dbusmock.OBJECT_MANAGER_IFACE
PASSWORD = 'chlorophyll'
ADAPTER = nm.MANAGER_OBJ + '/Devices/wlan0'
IP4_CONFIG = nm.MANAGER_OBJ + '/IP4Config/1'
SECURITY = '802-11-wireless-security'

get = dbusmock.get_object
numbers = itertools.count()
in_range = []


def add_adapter():
    get(MAIN_OBJ).AddWiFiDevice('wlan0', 'wlan0', nm.DeviceState.DISCONNECTED)
    adapter = get(ADAPTER)
    adapter.AddProperties(nm.WIRELESS_DEVICE_IFACE, {
        'LastScan': dbus.Int64(-1), 'ActiveAccessPoint': dbus.ObjectPath('/')})
    adapter.AddProperties(nm.DEVICE_IFACE, {
        'Ip4Connectivity': dbus.UInt32(4), 'Ip4Config': dbus.ObjectPath(IP4_CONFIG)})
    adapter.scan = lambda: GLib.timeout_add(50, finish_scan)
    adapter.AddMethod(nm.WIRELESS_DEVICE_IFACE, 'RequestScan', 'a{sv}', '', 'self.scan()')
    adapter.AddMethod(nm.DEVICE_IFACE, 'Disconnect', '', '',
                      f'objects["{MAIN_OBJ}"].SetDeviceDisconnected(self.path)')


def finish_scan():
    while in_range:
        ssid, strength, security = in_range.pop(0)
        path = get(MAIN_OBJ).AddAccessPoint(
            ADAPTER, str(next(numbers)), '', '00:11:22:33:44:55', 2, 2412, 54000, strength, security)
        get(path).Set(nm.ACCESS_POINT_IFACE, 'Ssid', dbus.ByteArray(ssid))
    get(ADAPTER).Set(nm.WIRELESS_DEVICE_IFACE, 'LastScan', dbus.Int64(next(numbers)))


def add_profile(settings):
    path = get(nm.SETTINGS_OBJ).AddConnection({'connection': {'type': '802-11-wireless'}})
    get(path).settings = settings
    return path


def drop_connection():
    """As the system does before it tries another network: the device lets go of the one it had."""
    active = get(ADAPTER).Get(nm.DEVICE_IFACE, 'ActiveConnection')
    if active == '/':
        return None
    profile = get(active).Get(nm.ACTIVE_CONNECTION_IFACE, 'Connection')
    get(ADAPTER).Set(nm.WIRELESS_DEVICE_IFACE, 'ActiveAccessPoint', dbus.ObjectPath('/'))
    get(MAIN_OBJ).SetDeviceDisconnected(ADAPTER)
    get(MAIN_OBJ).RemoveObject(active)
    return profile


def activate(profile, previous):
    settings = get(profile).settings
    password = settings.get(SECURITY, {}).get('psk', PASSWORD)
    active = f'{nm.MANAGER_OBJ}/ActiveConnection/{next(numbers)}'
    get(MAIN_OBJ).AddObject(active, nm.ACTIVE_CONNECTION_IFACE,
                            {'State': dbus.UInt32(1), 'Connection': dbus.ObjectPath(profile)}, [])
    GLib.timeout_add(50, finish_joining, active, settings, password == PASSWORD, previous)
    return active


def add_and_activate(settings):
    password = settings.get(SECURITY, {}).get('psk', PASSWORD)
    if len(password) < 8:
        raise dbus.exceptions.DBusException(name=nm.CSETTINGS_IFACE + '.InvalidProperty')
    if password == 'not allowed':
        raise dbus.exceptions.DBusException(password, name=BUS_NAME + '.PermissionDenied')
    previous = drop_connection()
    profile = add_profile(settings)
    return profile, activate(profile, previous)


def activate_stored(profile):
    return activate(profile, drop_connection())


def finish_joining(active, settings, accepted, previous):
    if not accepted:
        get(MAIN_OBJ).RemoveObject(active)
        # The device is free again, and the system brings back a network set to connect
        # automatically; one joined by hand stays down.
        if previous is not None and get(previous).settings['connection'].get('autoconnect', True):
            GLib.timeout_add(50, lambda: activate(previous, None) and False)
        return
    ssid = bytes(settings['802-11-wireless']['ssid'])
    point = next(p for p in get(ADAPTER).access_points
                 if get(p).Get(nm.ACCESS_POINT_IFACE, 'Ssid') == ssid)
    get(ADAPTER).Set(nm.WIRELESS_DEVICE_IFACE, 'ActiveAccessPoint', dbus.ObjectPath(point))
    get(MAIN_OBJ).SetDeviceActive(ADAPTER, active)
    get(active).Set(nm.ACTIVE_CONNECTION_IFACE, 'State', dbus.UInt32(2))


def profiles():
    """Each stored profile as: name, whether it reconnects, key management, password."""
    stored = (get(path).settings for path in get(nm.SETTINGS_OBJ).ListConnections())
    return '; '.join(
        ' '.join([s['connection']['id'], 'auto' if s['connection']['autoconnect'] else 'manual',
                  *s.get(SECURITY, {}).values()]) for s in stored)


def load(mock):
    mock.AddTemplate('networkmanager', {})
    mock.AddEthernetDevice('eth0', 'eth0', nm.DeviceState.ACTIVATED)
    address = dbus.Dictionary({'address': '10.0.0.7', 'prefix': dbus.UInt32(24)}, signature='sv')
    mock.AddObject(IP4_CONFIG, BUS_NAME + '.IP4Config',
                   {'AddressData': dbus.Array([address], signature='a{sv}')}, [])
    manager = get(nm.MANAGER_OBJ)
    manager.add_and_activate = add_and_activate
    manager.AddMethod(nm.MANAGER_IFACE, 'AddAndActivateConnection', 'a{sa{sv}}oo', 'oo',
                      'ret = self.add_and_activate(args[0])')
    manager.activate_stored = activate_stored
    manager.AddMethod(nm.MANAGER_IFACE, 'ActivateConnection', 'ooo', 'o',
                      'ret = self.activate_stored(args[0])')
