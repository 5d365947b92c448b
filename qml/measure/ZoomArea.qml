import QtQuick

// Turns a pinch, the wheel and a drag into steps of zoom and pan.
PinchArea {
    id: area

    signal zoomed(real factor, point centre)
    signal panned(point pixels)

    onPinchUpdated: event => {
        zoomed(event.scale / event.previousScale, event.previousCenter)
        panned(Qt.point(event.center.x - event.previousCenter.x, event.center.y - event.previousCenter.y))
    }

    MouseArea {
        readonly property real zoomPerNotch: 1.25
        property point last

        anchors.fill: parent

        onWheel: event => area.zoomed(zoomPerNotch ** (event.angleDelta.y / 120), Qt.point(event.x, event.y))
        onPressed: event => last = Qt.point(event.x, event.y)
        onPositionChanged: event => {
            area.panned(Qt.point(event.x - last.x, event.y - last.y))
            last = Qt.point(event.x, event.y)
        }
    }
}
