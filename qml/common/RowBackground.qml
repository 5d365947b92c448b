import QtQuick
import Quorvalette

Rectangle {
    property bool down: false
    property bool selected: false

    color: down ? Theme.pressed : selected ? Theme.accentTint : Theme.background

    Rectangle {
        y: parent.height - height
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
