"""Like the real service, it refuses a time while its own synchronisation is on or still stopping."""

import dbus
from dbusmock.templates import timedated
from dbusmock.templates.timedated import BUS_NAME, MAIN_IFACE, MAIN_OBJ

times_set = []


def set_time(mock, microseconds, relative, _interactive):
    was_on, mock.was_on = mock.was_on, mock.Get(MAIN_IFACE, 'NTP')
    if was_on:
        raise dbus.exceptions.DBusException(name=BUS_NAME + '.AutomaticTimeSyncEnabled')
    assert not relative
    times_set.append(int(microseconds))


def load(mock):
    timedated.load(mock, {'Timezone': 'Europe/Madrid'})
    mock.set_time, mock.was_on = set_time, True
    mock.AddMethods(MAIN_IFACE, [
        ('SetTime', 'xbb', '', 'self.set_time(self, *args)'),
        ('ListTimezones', '', 'as', 'ret = ["UTC", "America/Lima", "Europe/Madrid"]'),
    ])
