import QtQuick
import Quorvalette

Rectangle {
    property bool active: false

    radius: Theme.radius
    color: Theme.background
    border.color: active ? Theme.accent : Theme.outline
    border.width: active ? 3 : 1
}
