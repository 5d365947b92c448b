pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvalette

Flyout {
    id: flyout

    required property ModeSelection modes

    objectName: "ModeFlyout"
    title: qsTrId("MeasurementMode/Text")

    List {
        objectName: "ModeListView"
        Layout.fillWidth: true
        implicitHeight: count * Theme.rowHeight
        interactive: false
        model: flyout.modes.modes

        delegate: ListRow {
            required property string modelData

            text: qsTrId("Mode" + modelData + "/Text")
            selected: modelData === flyout.modes.currentMode
            symbol: selected ? "radio_button_checked" : "radio_button_unchecked"

            onClicked: {
                flyout.close()
                flyout.modes.changeMode(modelData)
            }
        }
    }
}
