import QtQuick
import Quorvalette

// A patch of colour, outlined so that a pale one shows too.
Rectangle {
    implicitWidth: Theme.iconSize
    implicitHeight: Theme.iconSize
    radius: Theme.radius
    border.color: Theme.outline
}
