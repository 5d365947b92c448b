import QtQuick.Layouts
import Quorvalette

// One field of a date or a time, picked from a list.
ColumnLayout {
    id: field

    property alias text: caption.text
    property alias pickerName: picker.objectName
    property int first
    property int last
    property int picked

    // A day that the month does not have gives way to its last one.
    readonly property int value: Math.max(first, Math.min(picked, last))

    spacing: Theme.smallGap

    Caption {
        id: caption
    }
    NumberChoice {
        id: picker

        Layout.preferredWidth: Theme.twoDigitWidth
        values: fromTo(field.first, field.last)
        value: field.value
        displayText: String(value).padStart(2, "0")
        onChosen: number => field.picked = number
    }
}
