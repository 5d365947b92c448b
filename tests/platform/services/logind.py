from dbusmock.templates import logind
from dbusmock.templates.logind import BUS_NAME, MAIN_IFACE, MAIN_OBJ


def load(mock):
    logind.load(mock, {})
