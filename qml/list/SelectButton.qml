import QtQuick.Layouts
import Quorvalette

BarButton {
    id: button

    required property MeasurementActions actions

    objectName: "SelectButton"
    symbol: "checklist"
    text: qsTrId("BarSelect/Text")
    onClicked: flyout.showAt(button)

    Flyout {
        id: flyout

        objectName: "SelectFlyout"

        Button {
            objectName: "SelectAllButton"
            Layout.fillWidth: true
            symbol: "check_box"
            text: qsTrId("SelectAll/Text")
            onClicked: { flyout.close(); button.actions.selectAll() }
        }
        Button {
            objectName: "DeSelectAllButton"
            Layout.fillWidth: true
            symbol: "check_box_outline_blank"
            text: qsTrId("DeselectAll/Text")
            onClicked: { flyout.close(); button.actions.deselectAll() }
        }
    }
}
