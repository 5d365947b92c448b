import QtQuick
import QtQuick.Layouts
import Quorvalette

BarButton {
    id: button

    required property ExportActions actions

    objectName: "ExportButton"
    symbol: "ios_share"
    text: qsTrId("BarExport/Text")

    onClicked: if (actions.hasSelection()) flyout.showAt(button)

    Flyout {
        id: flyout

        objectName: "ExportFlyout"
        title: qsTrId("ExportTo/Text")
        titleName: "ExportToTextBlock"

        onAboutToShow: button.actions.checkForUsb()

        Button {
            objectName: "ExportNetworkDrive"
            Layout.fillWidth: true
            symbol: "folder"
            text: qsTrId("ExportLocal/Text")
            onClicked: {
                button.actions.exportToLocalStorage()
                flyout.close()
            }
        }
        Button {
            objectName: "ExportOrchalune"
            Layout.fillWidth: true
            symbol: "cloud_upload"
            text: qsTrId("ExportOrchalune/Text")
            onClicked: button.actions.upload()
        }
        // Last, so that no button moves under the finger when a drive is found.
        Button {
            objectName: "ExportUSBDrive"
            Layout.fillWidth: true
            visible: button.actions.driveDetected
            symbol: "usb"
            text: qsTrId("ExportDrive/Text")
            onClicked: {
                button.actions.exportToDrive()
                flyout.close()
            }
        }
    }

    ExportWindow {
        actions: button.actions
    }
}
