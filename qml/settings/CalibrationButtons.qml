pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvalette

// The continue button of the step that is due, and the ring that turns while it measures.
RowLayout {
    id: buttons

    required property CalPageController wizard

    spacing: Theme.margin

    ProgressRing {
        objectName: "CalibrationRing"
        visible: buttons.wizard.busy
    }
    Repeater {
        model: [1, 2, 3]

        Button {
            required property int modelData

            objectName: "Cal_B" + modelData
            Layout.preferredWidth: Theme.fieldWidth
            Layout.preferredHeight: Theme.rowHeight
            visible: buttons.wizard.step === modelData
            enabled: !buttons.wizard.busy
            primary: true
            text: qsTrId("Continue/Text")
            onClicked: buttons.wizard.proceed()
        }
    }
}
