import QtQuick
import QtQuick.Layouts
import Quorvalette

Page {
    id: page

    required property CalPageController wizard

    objectName: "CalibrationPage"
    onLoaded: wizard.restart()
    onUnloaded: wizard.leave()

    ColumnLayout {
        objectName: "CalibrationBox"
        anchors.fill: parent
        anchors.margins: Theme.margin
        anchors.topMargin: 0
        spacing: Theme.margin

        RowLayout {
            spacing: Theme.margin

            Heading {
                objectName: "CalibrationHeaderTextBlock"
                Layout.preferredHeight: Theme.rowHeight
                text: qsTrId("Calibration/Text")
            }
            ProgressBar {
                objectName: "CalibrationProgress"
                Layout.fillWidth: true
                to: 100
                value: page.wizard.progress
            }
        }
        ScrollColumn {
            objectName: "CalibrationInstructionsPanel"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: Theme.margin

            Paragraph {
                objectName: "CalibrationHeader"
                text: page.wizard.header
                font: Theme.headingFont
                color: Theme.accent
                lineHeight: 0.7
            }
            Paragraph {
                objectName: "CalibrationInstructions"
                text: page.wizard.instructions
                font: page.wizard.done ? Theme.strongFont : Theme.bodyFont
                color: page.wizard.done ? Theme.ok : Theme.text
            }
            Paragraph {
                objectName: "CalibrationFailure"
                visible: text !== ""
                text: page.wizard.failure
                font: Theme.strongFont
                color: Theme.critical
            }
        }
        CalibrationButtons {
            Layout.alignment: Qt.AlignRight
            wizard: page.wizard
        }
    }
}
