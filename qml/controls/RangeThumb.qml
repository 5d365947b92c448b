import QtQuick
import Quorvalette

MouseArea {
    id: grip

    required property RangeTrack track
    required property int thumb
    required property real centre
    property alias text: label.text
    property real grabbedAt

    y: centre - height / 2
    z: track.thumbOnTop === thumb ? 10 : 0
    width: track.width
    height: Theme.touchSize
    preventStealing: true

    onPressed: mouse => {
        grabbedAt = mouse.y
        Feedback.touched()
    }
    onPositionChanged: mouse => track.dragThumb(thumb, mouse.y - grabbedAt)
    onReleased: track.completeDrag(thumb)
    onCanceled: track.completeDrag(thumb)

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Theme.shaded(Theme.accent, grip.pressed)
    }
    Label {
        id: label

        anchors.centerIn: parent
        color: Theme.textOnAccent
    }
}
