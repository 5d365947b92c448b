pragma Singleton
import QtQuick

// Every control reports a touch here. The window answers with a click and ends any typing.
QtObject {
    signal touched
}
