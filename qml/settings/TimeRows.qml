import QtQuick
import QtQuick.Layouts
import Quorvalette

// The running time, and the rows that set it.
ColumnLayout {
    id: rows

    required property TimeSettingsController controller

    spacing: 0

    FormSection {
        objectName: "TimeBlock"
        text: rows.controller.time.text
    }
    FormRow {
        text: qsTrId("TimeZoneHeader/Text")
        textName: "TimeTextBlock"

        ComboBox {
            objectName: "TimeZoneBox"
            Layout.preferredWidth: 1.5 * Theme.fieldWidth
            enabled: count > 0
            model: rows.controller.timeZones
            currentIndex: rows.controller.timeZone
            displayText: rows.controller.timeZoneName
            onActivated: index => rows.controller.timeZone = index
        }
    }
    SwitchRow {
        text: qsTrId("AutomaticTimeSwitch/Header")
        switchName: "AutomaticTimeSwitch"
        checked: rows.controller.automatic
        onToggled: rows.controller.automatic = checked
    }
    FormRow {
        objectName: "ManualTimeTextBlock"
        enabled: !rows.controller.automatic
        text: qsTrId("ManualTime/Text")

        Button {
            objectName: "OpenTimeChangeButton"
            text: qsTrId("OpenTimeChangeButton/Text")
            onClicked: flyout.open()
        }
    }

    DateTimeFlyout {
        id: flyout

        controller: rows.controller
    }
}
