pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvalette

Page {
    id: page

    required property WiPageController controller

    objectName: "WifiPage"

    onLoaded: controller.load()
    onUnloaded: controller.unload()

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.leftMargin: Theme.margin
            Layout.rightMargin: Theme.margin
            Layout.minimumHeight: Theme.rowHeight
            spacing: Theme.gap

            Heading {
                objectName: "WifiHeader"
                Layout.fillWidth: true
                text: qsTrId("WifiNetwork/Text")
            }
            ProgressRing {
                visible: page.controller.scanning
            }
            Button {
                objectName: "ScanButton"
                text: qsTrId("Scan/Text")
                symbol: "refresh"
                enabled: page.controller.canScan
                onClicked: page.controller.scan()
            }
        }

        List {
            objectName: "WiFiList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            model: page.controller.networks
            emptySymbol: page.controller.scanning ? "wifi_find" : "wifi_off"
            emptyText: page.controller.scanning ? qsTrId("Scanning/Text") : qsTrId("NoNetworks/Text")

            delegate: WiFiNetworkRow {
                controller: page.controller
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: Theme.touchSize
            color: Theme.panel

            RowLayout {
                x: Theme.margin
                height: parent.height
                spacing: Theme.gap

                Label {
                    objectName: "IPAddressTextHeader"
                    text: qsTrId("IpAddress/Text")
                    color: Theme.secondaryText
                }
                Label {
                    objectName: "IpAddressTextBlock"
                    text: page.controller.ipAddress
                    font: Theme.strongFont
                }
                Label {
                    visible: page.controller.ipAddress === ""
                    text: "—"
                    color: Theme.secondaryText
                }
            }
        }
    }
}
