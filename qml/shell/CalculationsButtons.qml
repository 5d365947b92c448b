import QtQuick
import Quorvalette

// The buttons of the calculations view, with their flyouts.
Column {
    id: buttons

    required property CalculationList calculations
    required property NewCalculationEditor editor
    required property CustomColorPickerController swatches

    BarButton {
        objectName: "AddCalculationButton"
        symbol: "add"
        text: qsTrId("BarAdd/Text")
        onClicked: buttons.editor.open()
    }

    BarButton {
        id: deleteButton

        objectName: "DeleteCalculationButton"
        symbol: "delete"
        text: qsTrId("BarDelete/Text")
        onClicked: buttons.calculations.deleteCalculation()
    }

    NewCalcPopup {
        editor: buttons.editor
        swatches: buttons.swatches
    }

    DeleteCalculationOptions {
        calculations: buttons.calculations
        button: deleteButton
    }
}
