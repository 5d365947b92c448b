"""Serves one stand-in of this folder on the bus that DBUS_SYSTEM_BUS_ADDRESS names."""

import importlib
import os
import sys
import time

import dbus
import dbus.mainloop.glib
import dbusmock
from gi.repository import GLib

stand_in = importlib.import_module(sys.argv[1])

dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
bus = dbus.bus.BusConnection(os.environ['DBUS_SYSTEM_BUS_ADDRESS'])
mock = dbusmock.DBusMockObject(
    dbus.service.BusName(stand_in.BUS_NAME, bus), stand_in.MAIN_OBJ, stand_in.MAIN_IFACE, {},
    os.devnull, getattr(stand_in, 'IS_OBJECT_MANAGER', False))
dbusmock.mockobject.objects[stand_in.MAIN_OBJ] = mock
stand_in.load(mock)


def hang():
    GLib.idle_add(time.sleep, 600, priority=GLib.PRIORITY_HIGH)


# Lets a test set the scene and look at the outcome.
console = dbusmock.DBusMockObject(mock.bus_name, '/Console', 'test.Console', {}, os.devnull)
console.names = {**vars(stand_in), 'mock': mock, 'hang': hang}
console.AddMethod('', 'Evaluate', 's', 's', 'ret = str(eval(args[0], self.names))')

print(stand_in.BUS_NAME, flush=True)
GLib.MainLoop().run()
