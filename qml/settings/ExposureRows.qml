import QtQuick.Layouts
import Quorvalette

// How one spectrum is taken.
ColumnLayout {
    id: rows

    required property SpectPageController controller

    spacing: 0

    SwitchRow {
        text: qsTrId("AutoIntegrationHeader/Text")
        switchName: "IntegrationToggle"
        checked: rows.controller.autoIntegration
        onToggled: rows.controller.autoIntegration = checked
    }
    FormRow {
        objectName: "IntegrationPanel"
        textName: "IntegrationTimeText"
        enabled: !rows.controller.autoIntegration
        text: qsTrId("IntegrationTimeText/Text")

        FieldBox {
            objectName: "IntegrationTimeComboBox"
            Layout.preferredWidth: Theme.shortNumberWidth
            field: rows.controller.integrationWhole
        }
        Heading {
            text: "."
            opacity: enabled ? 1 : Theme.disabledOpacity
        }
        FieldBox {
            objectName: "IntegrationTimeComboBoxDecimal"
            horizontalAlignment: FieldBox.AlignLeft
            field: rows.controller.integrationFraction
            unit: "ms"
        }
    }
    FormRow {
        objectName: "SmoothingPanel"
        textName: "SmoothingTextBlock"
        text: qsTrId("SmoothingText/Text")

        NumberChoice {
            objectName: "SmoothingComboBox"
            values: fromTo(0, 20)
            value: rows.controller.smoothing
            onChosen: number => rows.controller.smoothing = number
        }
    }
    FormRow {
        objectName: "ScansToAveragePanel"
        textName: "ScansToAverageTextBlock"
        text: qsTrId("ScansToAverageTextBlock/Text")

        NumberChoice {
            objectName: "ScansComboBox"
            values: [1, 2, 4, 8, 16, 32, 64, 128]
            value: rows.controller.scansToAverage
            onChosen: number => rows.controller.scansToAverage = number
        }
    }
    FieldRow {
        objectName: "LampOnPanel"
        textName: "LampOnTimeTextBlock"
        text: qsTrId("LampOnTime/Text")
        boxName: "LampOnTimeInputTextBlock"
        field: rows.controller.lampOnTime
        unit: "ms"
    }
    FieldRow {
        objectName: "LampOffPanel"
        textName: "LampOffTimeTextBlock"
        text: qsTrId("LampOffTime/Text")
        boxName: "LampOffTimeInputTextBlock"
        field: rows.controller.lampOffTime
        unit: "ms"
    }
}
