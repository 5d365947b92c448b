import QtQuick
import QtQuick.Templates as T
import Quorvalette

T.ProgressBar {
    id: bar

    property real sweep

    implicitWidth: Theme.fieldWidth
    implicitHeight: 10

    NumberAnimation on sweep {
        running: bar.indeterminate && bar.visible
        from: 0
        to: 1
        duration: 1200
        loops: Animation.Infinite
    }

    contentItem: Rectangle {
        radius: height / 2
        color: Theme.pressed

        Rectangle {
            x: bar.indeterminate ? bar.sweep * (parent.width - width) : 0
            width: parent.width * (bar.indeterminate ? 0.25 : bar.position)
            height: parent.height
            radius: parent.radius
            color: Theme.accent
        }
    }
}
