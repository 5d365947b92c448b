import QtQuick
import Quorvalette

// The buttons of the measure view, with their flyouts.
Column {
    BarButton {
        objectName: "ModeButton"
        symbol: "tune"
        text: qsTrId("BarMode/Text")
    }

    BarButton {
        objectName: "ResizeButton"
        symbol: "splitscreen"
        text: qsTrId("BarView/Text")
    }

    BarButton {
        objectName: "SaveButton"
        symbol: "save"
        text: qsTrId("Save/Text")
    }
}
