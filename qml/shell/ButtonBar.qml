import QtQuick
import Quorvalette

// The measure button on top, under it the buttons of the current view (the children), and the ways
// to the other views at the bottom.
Rectangle {
    id: bar

    default property alias viewButtons: viewColumn.data
    required property MainPageController controller

    objectName: "ButtonBar"
    width: Theme.barWidth
    height: Theme.screenHeight
    color: Theme.panel

    MeasureButton {
        id: measureButton

        anchors.horizontalCenter: parent.horizontalCenter
        y: x
        controller: bar.controller
    }

    Column {
        id: viewColumn

        anchors { top: measureButton.bottom; topMargin: Theme.smallGap; horizontalCenter: parent.horizontalCenter }
    }

    Column {
        anchors { bottom: parent.bottom; bottomMargin: measureButton.x; horizontalCenter: parent.horizontalCenter }

        Rectangle {
            width: parent.width
            height: 2
            color: Theme.divider
        }
        BarButton {
            objectName: "MeasurementPageButton"
            visible: bar.controller.currentPageName !== "Measurements"
            symbol: "format_list_bulleted"
            symbolName: "mSymbol"
            text: qsTrId("BarList/Text")
            onClicked: bar.controller.showMeasurements()
        }
        BarButton {
            objectName: "CalculationPageButton"
            visible: bar.controller.currentPageName !== "Calculations"
            symbol: "functions"
            text: qsTrId("BarCalculations/Text")
            onClicked: bar.controller.showCalculations()
        }
        BarButton {
            objectName: "SettingsPageButton"
            checked: bar.controller.currentPageName === "Settings"
            symbol: "settings"
            text: qsTrId("BarSettings/Text")
            onClicked: bar.controller.showSettings()
        }
    }
}
