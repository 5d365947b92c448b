import QtQuick
import QtQuick.Layouts
import Quorvalette

// The open part of the selected network's row.
RowBackground {
    id: panel

    required property WiPageController controller
    required property WiFiNetworkDisplay network

    signal clicked

    implicitHeight: column.implicitHeight + 2 * Theme.gap
    selected: true

    MouseArea {
        anchors.fill: parent
        onClicked: {
            Feedback.touched()
            panel.clicked()
        }
    }

    ColumnLayout {
        id: column

        x: Theme.margin
        y: Theme.gap
        width: panel.width - 2 * Theme.margin
        spacing: Theme.gap
        enabled: !panel.network.attemptingConnection

        Paragraph {
            objectName: "WrongPassBlock"
            visible: panel.network.wrongPassword
            text: qsTrId("WrongPassword/Text")
            color: Theme.critical
        }
        Paragraph {
            objectName: "NotBackBlock"
            visible: panel.controller.notBack !== ""
            text: qsTrId("WifiNotBack/Text").arg(panel.controller.notBack)
            color: Theme.critical
        }
        TextBox {
            objectName: "PasswordBox"
            Layout.fillWidth: true
            visible: panel.network.isPasswordNeeded
            text: panel.network.password
            placeholderText: qsTrId("Password/Text")
            echoMode: TextInput.Password
            keepInView: column
            onTextEdited: panel.network.password = text
            onAccepted: panel.controller.connectSelected()
        }
        RowLayout {
            spacing: Theme.gap

            CheckBox {
                objectName: "AutoConnectCheckBox"
                visible: panel.network.showConnect
                text: qsTrId("ConnectAutomatically/Text")
                checked: panel.network.isAutoChecked
                onToggled: panel.network.isAutoChecked = checked
            }
            Item {
                Layout.fillWidth: true
            }
            ProgressRing {
                objectName: "AttemptingConnection"
                visible: panel.network.attemptingConnection
            }
            Button {
                objectName: "ConnectButton"
                visible: panel.network.showConnect
                text: panel.network.attemptingConnection ? qsTrId("Connecting/Text") : qsTrId("Connect/Text")
                primary: true
                onClicked: panel.controller.connectSelected()
            }
            Button {
                objectName: "DisconnectButton"
                visible: panel.network.showDisconnect
                text: qsTrId("Disconnect/Text")
                onClicked: panel.controller.disconnectAdapter()
            }
        }
    }
}
