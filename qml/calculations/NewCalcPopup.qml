import QtQuick
import QtQuick.Layouts
import Quorvalette

// The editor that makes a new calculation.
CalculationSheet {
    id: sheet

    required property NewCalculationEditor editor

    objectName: "NewCalcPopup"
    form: editor
    heading { objectName: "AddCalculationTextbox"; text: qsTrId("AddCalculation/Text") }
    exitButton.objectName: "CalculationBackButton"
    saveButton { objectName: "SaveCalculationButton"; visible: sheet.editor.testCalcWorks }

    tools: TemplateBox {
        editor: sheet.editor
    }

    fields {
        objectName: "CalculationSelectionScreen"
        leftPanel.objectName: "Customer"
        rightPanel.objectName: "Associate"
        titleBox.objectName: "CalculationTitleTextBox"
        equationBox.objectName: "EquationTextBox"
        equationBox.placeholderText: sheet.editor.hasReflectance ? qsTrId("EquationText/Text")
                                                                 : qsTrId("EquationHintTransmittance/Text")
        equationIsRed: !sheet.editor.testCalcWorks
        descriptionBox.objectName: "CalculationDescriptionTextBox"
        descriptionBox.placeholderText: sheet.editor.hasReflectance ? qsTrId("CalculationDescription/Text")
                                                                    : qsTrId("DescriptionHintTransmittance/Text")
        notesBox.objectName: "CalculationNotesTextBox"
        notesBox.placeholderText: qsTrId("CalculationNotes/Text")
        incorrectText.objectName: "CalcEquationIncorrectBlock"
        barColorButton.objectName: "BarColorPickerButton"
        titleColorButton.objectName: "TitleColorPickerButton"

        extras: [
            Caption {
                Layout.topMargin: Theme.gap
                text: qsTrId("Mask/Text")
            },
            TextBox {
                objectName: "MaskTextBox"
                text: sheet.editor.mask
                placeholderText: "0.##"
                onTextEdited: sheet.editor.mask = text
            }
        ]
    }
}
