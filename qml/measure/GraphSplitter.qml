import QtQuick
import Quorvalette

// A thin bar with a touch target as high as any other. Both stay within the page.
MouseArea {
    id: splitter

    required property GraphSplitterController controller
    readonly property int thickness: 16
    readonly property int barTop: withinPage(controller.position - thickness, thickness)
    property real fingerY

    function withinPage(top: real, size: real): real {
        return Math.max(0, Math.min(top, parent.height - size))
    }

    y: withinPage(barTop + (thickness - height) / 2, height)
    width: parent.width
    height: Theme.touchSize

    onPressed: mouse => fingerY = y + mouse.y
    onPositionChanged: mouse => {
        const before = fingerY
        fingerY = y + mouse.y
        controller.drag(fingerY, fingerY - before)
    }

    Rectangle {
        y: splitter.barTop - splitter.y
        width: parent.width
        height: splitter.thickness
        color: splitter.pressed ? Theme.pressed : Theme.panel

        Rectangle {
            anchors.centerIn: parent
            width: Theme.rowHeight
            height: Theme.smallGap
            radius: height / 2
            color: splitter.pressed ? Theme.splitterHeld : Theme.splitter
        }
    }
}
