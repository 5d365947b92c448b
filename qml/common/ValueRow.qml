import QtQuick.Layouts
import Quorvalette

// A row that only shows something.
FormRow {
    property alias value: label.text
    property alias valueName: label.objectName

    Label {
        id: label

        Layout.maximumWidth: Theme.screenWidth / 2.5
        font: Theme.strongFont
    }
}
