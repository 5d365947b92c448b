import QtQuick
import QtQuick.Layouts
import Quorvalette

// The two columns of an editor.
RowLayout {
    id: fields

    required property CalculationForm form

    property bool equationIsRed: false
    property alias extras: leftPanel.data
    readonly property alias leftPanel: leftPanel
    readonly property alias rightPanel: rightPanel
    readonly property alias titleBox: titleBox
    readonly property alias equationBox: equationBox
    readonly property alias descriptionBox: descriptionBox
    readonly property alias notesBox: notesBox
    readonly property alias incorrectText: incorrectText
    readonly property alias refusalText: refusalText
    readonly property alias barColorButton: barColorButton
    readonly property alias titleColorButton: titleColorButton

    signal colorWanted(int selector)

    spacing: Theme.margin

    component Panel: ColumnLayout {
        Layout.alignment: Qt.AlignTop
        Layout.fillHeight: false
        spacing: Theme.smallGap
    }
    component Complaint: Paragraph {
        color: Theme.critical
        font: Theme.strongFont
    }

    Panel {
        id: leftPanel

        Layout.preferredWidth: 4

        Caption { text: qsTrId("Title/Text") }
        TextBox {
            id: titleBox

            Layout.fillWidth: true
            text: fields.form.title
            onTextEdited: fields.form.title = text
        }
        Complaint {
            id: refusalText

            objectName: "CalculationRefusal"
            visible: fields.form.refusal !== CalculationForm.None
            text: (fields.form.refusalKey === "" ? "" : qsTrId(fields.form.refusalKey)) +
                  (fields.form.refusalDetailKey === "" ? "" : " " + qsTrId(fields.form.refusalDetailKey))
        }
        Caption { text: qsTrId("EquationHeader/Text") }
        TextBox {
            id: equationBox

            Layout.fillWidth: true
            color: fields.equationIsRed ? Theme.textOnAccent : Theme.text
            background: FieldBackground {
                active: equationBox.activeFocus
                color: fields.equationIsRed ? Theme.critical : Theme.background
            }
            text: fields.form.equation
            onTextEdited: fields.form.equation = text
        }
        // Its place is kept, so that the buttons below do not move from under a finger.
        Item {
            implicitHeight: incorrectText.implicitHeight

            Complaint {
                id: incorrectText

                visible: fields.form.isIncorrect
                text: qsTrId(fields.form.incorrectKey)
            }
        }
        RowLayout {
            spacing: Theme.gap

            ColorButton {
                id: barColorButton

                text: qsTrId("BarColor/Text")
                color: fields.form.myColor
                onClicked: fields.colorWanted(CalculationForm.Bar)
            }
            ColorButton {
                id: titleColorButton

                text: qsTrId("TitleColor/Text")
                color: fields.form.titleColor
                onClicked: fields.colorWanted(CalculationForm.Title)
            }
        }
    }

    Panel {
        id: rightPanel

        Layout.preferredWidth: 3

        Caption { text: qsTrId("Description/Text") }
        TextArea {
            id: descriptionBox

            Layout.fillWidth: true
            text: fields.form.description
            onTextChanged: if (activeFocus) fields.form.description = text
        }
        Caption { text: qsTrId("Notes/Text") }
        TextArea {
            id: notesBox

            Layout.fillWidth: true
            text: fields.form.notes
            onTextChanged: if (activeFocus) fields.form.notes = text
        }
    }
}
