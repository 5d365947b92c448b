import QtQuick
import Quorvalette

// A text box with the number pad and a unit. The controller reads the number from its text.
TextBox {
    id: box

    property alias unit: unitLabel.text

    implicitWidth: 160
    rightPadding: Theme.gap + (unit === "" ? 0 : unitLabel.width + Theme.smallGap)
    horizontalAlignment: TextInput.AlignRight
    inputMethodHints: Qt.ImhDigitsOnly

    Label {
        id: unitLabel

        x: box.width - width - Theme.gap
        height: box.height
        color: Theme.secondaryText
    }
}
