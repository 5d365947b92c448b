import QtQuick
import Quorvalette

// The buttons of the measurements view, with their flyouts.
Column {
    BarButton {
        objectName: "FilterButton"
        symbol: "filter_alt"
        text: qsTrId("BarFilter/Text")
    }

    BarButton {
        objectName: "TagButton"
        symbol: "sell"
        text: qsTrId("BarTag/Text")
    }

    BarButton {
        objectName: "SelectButton"
        symbol: "checklist"
        text: qsTrId("BarSelect/Text")
    }

    BarButton {
        objectName: "DeleteMeasurementButton"
        symbol: "delete"
        text: qsTrId("BarDelete/Text")
    }
}
