import QtQuick
import Quorvalette

// The buttons of the calculations view, with their flyouts.
Column {
    BarButton {
        objectName: "AddCalculationButton"
        symbol: "add"
        text: qsTrId("BarAdd/Text")
    }

    BarButton {
        objectName: "DeleteCalculationButton"
        symbol: "delete"
        text: qsTrId("BarDelete/Text")
    }
}
