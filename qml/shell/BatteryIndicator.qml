import QtQuick
import Quorvalette

// A battery filled in eleven steps, from 0 (nearly empty) to 10 (full).
Item {
    id: indicator

    required property int value
    readonly property color ink: value === 0 ? Theme.critical : value <= 2 ? Theme.warning : Theme.text

    objectName: "BatteryIndicator"
    implicitWidth: cell.width + tip.width
    implicitHeight: cell.height

    Rectangle {
        id: cell

        width: 39
        height: 17
        radius: 3
        border { color: indicator.ink; width: 2 }
        color: Theme.background

        Rectangle {
            x: 3
            y: 3
            width: 3 * (indicator.value + 1)
            height: cell.height - 2 * y
            color: indicator.ink
        }
    }

    Rectangle {
        id: tip

        anchors { left: cell.right; verticalCenter: cell.verticalCenter }
        width: 3
        height: 7
        color: indicator.ink
    }
}
