import QtQuick
import QtQuick.Layouts
import Quorvalette

Flyout {
    id: flyout

    required property CalculationList calculations
    required property Item button

    objectName: "DeleteCalculationOptions"

    Paragraph {
        objectName: "DeleteCalcOptionsTextBlock"
        text: qsTrId("DeleteCalcOptionsTextBlock/Text")
        font: Theme.strongFont
    }
    Button {
        objectName: "DeleteSelectedCalcOptionButton"
        Layout.fillWidth: true
        destructive: true
        text: qsTrId("Selected/Text")
        onClicked: { flyout.close(); flyout.calculations.deleteShown() }
    }
    Button {
        objectName: "DeleteAllCalcOptionButton"
        Layout.fillWidth: true
        destructive: true
        text: qsTrId("All/Text")
        onClicked: { flyout.close(); flyout.calculations.deleteAll() }
    }

    Connections {
        target: flyout.calculations

        function onDeleteOptionsWanted() {
            flyout.showAt(flyout.button)
        }
    }
}
