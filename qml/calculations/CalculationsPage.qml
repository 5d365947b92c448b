pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvalette

Page {
    id: page

    required property CalculationsPageController editor
    required property CalculationList calculations
    required property CustomColorPickerController swatches

    RowBackground {
        id: header

        width: page.width
        height: Theme.rowHeight

        RowLayout {
            anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }

            Heading {
                objectName: "CalculationsHeader"
                Layout.fillWidth: true
                text: qsTrId("Calculations/Text")
            }
            Caption {
                visible: list.count > 0
                text: qsTrId("CalculationsHint/Text")
            }
        }
    }

    List {
        id: list

        objectName: "CalculationsList"
        anchors { fill: parent; topMargin: header.height }
        model: page.calculations
        emptySymbol: "functions"
        emptyText: qsTrId("CalculationsEmpty/Text")

        delegate: CalculationRow {
            onClicked: page.calculations.showHideCalculation(index)
            onShowRequested: page.calculations.showHideCalculation(index)
            onEditRequested: page.editor.edit(index)
            onDeleteRequested: page.calculations.deleteRow(index)
        }
    }

    CalculationSheet {
        objectName: "EditCalcPopup"
        form: page.editor
        swatches: page.swatches
        heading { objectName: "EditCalculationHeader"; text: qsTrId("EditCalculationHeader/Text") }
        exitButton.objectName: "EditCalcExitButton"
        saveButton.objectName: "EditCalcSaveButton"
        fields {
            leftPanel.objectName: "LeftPanel"
            rightPanel.objectName: "RightPanel"
            titleBox.objectName: "EditCalcTitle"
            equationBox.objectName: "EditCalcEquation"
            descriptionBox.objectName: "EditCalcDescription"
            notesBox.objectName: "EditCalcNotes"
            incorrectText.objectName: "EditCalcIncorrect"
            refusalText.objectName: "EditCalcRefusal"
            barColorButton.objectName: "EditBarColorPickerButton"
            titleColorButton.objectName: "EditTitleColorPickerButton"
        }
    }
}
