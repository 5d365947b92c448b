import QtQuick
import QtQuick.Layouts
import Quorvalette

// The two resets, which give way to a notice once one of them is confirmed.
RowLayout {
    id: resets

    required property DiagnosticsController diagnostics

    Layout.topMargin: Theme.gap
    Layout.bottomMargin: Theme.gap
    spacing: Theme.gap

    ResetButton {
        objectName: "ResetSettings"
        visible: !resets.diagnostics.restarting
        text: qsTrId("ResetSettings/Text")
        question: qsTrId("ResetSettingsTextBlock/Text")
        onConfirmed: resets.diagnostics.resetSettings()
    }
    ResetButton {
        objectName: "ResetEverything"
        visible: !resets.diagnostics.restarting
        text: qsTrId("ResetEverything/Text")
        question: qsTrId("ResetEverythingTextBlock/Text")
        onConfirmed: resets.diagnostics.resetEverything()
    }
    Paragraph {
        objectName: "RestartNotice"
        visible: resets.diagnostics.restarting
        text: qsTrId("RestartNotice/Text")
        font: Theme.strongFont
        color: Theme.warning
    }
}
