import QtQuick
import Quorvalette

// One of the buttons behind a SwipeRow.
BarButton {
    id: action

    property color fill: Theme.accent

    implicitWidth: Theme.swipeActionWidth
    ink: Theme.textOnAccent

    background: Rectangle {
        color: Theme.shaded(action.fill, action.down)
    }
}
