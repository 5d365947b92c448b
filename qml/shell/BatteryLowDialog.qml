import QtQuick
import QtQuick.Layouts
import Quorvalette

Dialog {
    id: dialog

    required property Battery battery

    objectName: "BatteryLowDialog"
    title: qsTrId("BatteryLowHeader/Text")
    width: Theme.noticeWidth

    buttons: Button {
        objectName: "BatteryLowClose"
        primary: true
        text: qsTrId("BatteryLowClose/Text")
        onClicked: dialog.close()
    }

    RowLayout {
        spacing: Theme.gap

        Icon {
            text: "battery_alert"
            size: Theme.touchSize
            color: Theme.critical
        }
        Paragraph {
            text: dialog.title
        }
    }

    Connections {
        target: dialog.battery

        function onBatteryLow() {
            dialog.open()
        }
    }
}
