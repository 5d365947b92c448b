import QtQuick
import Quorvalette

Touchable {
    id: button

    property string symbol
    property color ink: Theme.accent

    background: Rectangle {
        radius: Theme.radius
        color: button.down ? Theme.pressed : button.checked ? Theme.accentTint : Theme.clear
    }

    contentItem: Icon {
        text: button.symbol
        color: button.ink
    }
}
