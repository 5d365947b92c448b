import QtQuick
import QtQuick.Layouts
import Quorvalette

// One network. The selected one opens to show how to join or leave it.
Column {
    id: row

    required property WiPageController controller
    required property WiFiNetworkDisplay modelData
    required property int index

    readonly property bool selected: controller.selectedIndex === index

    function comeIntoView() {
        if (selected)
            ListView.view.positionViewAtIndex(index, ListView.Contain)
    }

    width: ListView.view.width

    // Later, when the list knows the new height too.
    onHeightChanged: Qt.callLater(comeIntoView) // qmllint disable type

    ListRow {
        width: row.width
        selected: row.selected
        onClicked: row.controller.select(row.index)

        SignalStrength {
            strength: row.modelData.wiFiImage
            securityOption: row.modelData.securityOption
        }
        ColumnLayout {
            spacing: 0

            Label {
                objectName: "Ssid"
                Layout.fillWidth: true
                text: row.modelData.ssid
                font: Theme.strongFont
            }
            Caption {
                objectName: "SecuritySettings"
                Layout.fillWidth: true
                text: row.modelData.securitySettings
            }
        }
        Label {
            objectName: "ConnectivityLevel"
            text: row.modelData.connectivityLevel
            color: row.modelData.showDisconnect ? Theme.ok : Theme.secondaryText
        }
    }

    WiFiConnectPanel {
        width: row.width
        visible: row.selected
        controller: row.controller
        network: row.modelData
        onClicked: row.controller.select(row.index)
    }
}
