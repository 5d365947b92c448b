import QtQuick
import Quorvalette

// A text box with the number pad and a unit. The controller reads the number from its text.
TextBox {
    id: box

    property alias unit: unitLabel.text

    implicitWidth: Theme.numberWidth
    rightPadding: Theme.gap + (unit === "" ? 0 : unitLabel.width + Theme.smallGap)
    horizontalAlignment: TextInput.AlignRight
    inputMethodHints: Qt.ImhDigitsOnly | Qt.ImhNoTextHandles

    // A finger lands left of a short number, where the backspace key would do nothing.
    onActiveFocusChanged: if (activeFocus) Qt.callLater(selectAll) // qmllint disable type

    Label {
        id: unitLabel

        x: box.width - width - Theme.gap
        height: box.height
        color: Theme.secondaryText
    }
}
