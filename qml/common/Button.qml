import QtQuick
import QtQuick.Layouts
import Quorvalette

Touchable {
    id: button

    property string symbol

    // Filled: the one thing to do next, or something that cannot be undone.
    property bool primary: false
    property bool destructive: false

    readonly property bool filled: enabled && (primary || destructive)
    readonly property color ink: filled ? Theme.textOnAccent : Theme.accent

    horizontalPadding: Theme.margin

    background: Rectangle {
        radius: Theme.radius
        color: button.filled ? Theme.shaded(button.destructive ? Theme.critical : Theme.accent, button.down)
                             : button.down ? Theme.pressed : Theme.background
        border.color: Theme.accent
        border.width: button.filled ? 0 : 2
    }

    contentItem: RowLayout {
        spacing: Theme.gap

        Icon {
            visible: button.symbol !== ""
            text: button.symbol
            color: button.ink
        }
        Label {
            Layout.fillWidth: true
            text: button.text
            font: Theme.strongFont
            color: button.ink
            horizontalAlignment: button.symbol === "" ? Text.AlignHCenter : Text.AlignLeft
        }
    }
}
