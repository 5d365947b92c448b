import QtQuick
import Quorvalette

Rectangle {
    id: banner

    required property string wavelengths

    width: content.width + 2 * Theme.gap
    height: content.height + Theme.gap
    radius: Theme.radius
    color: Theme.critical
    visible: wavelengths !== ""

    Row {
        id: content

        anchors.centerIn: parent
        spacing: Theme.smallGap

        Icon {
            text: "warning"
            color: Theme.textOnAccent
        }

        Label {
            objectName: "SaturationWindow"
            anchors.verticalCenter: parent.verticalCenter
            text: banner.wavelengths ? qsTrId("SaturationWindow/Text").arg(banner.wavelengths) : ""
            color: Theme.textOnAccent
            font: Theme.strongFont
        }
    }
}
