import QtQuick
import Quorvalette

// The buttons of the measure view, with their flyouts.
Column {
    id: buttons

    required property MainPageController controller
    required property Measuring measuring

    BarButton {
        id: modeButton

        objectName: "ModeButton"
        symbol: "tune"
        text: qsTrId("BarMode/Text")
        onClicked: modeFlyout.showAt(modeButton)

        ModeFlyout {
            id: modeFlyout

            modes: buttons.measuring.modes
        }
    }

    BarButton {
        objectName: "ResizeButton"
        symbol: "vertical_align_center"
        text: qsTrId("BarResize/Text")
        onClicked: buttons.controller.resizeTapped()
    }

    BarButton {
        objectName: "SaveButton"
        visible: buttons.measuring.modes.livePreview
        enabled: buttons.measuring.modes.canSave
        symbol: "save"
        text: qsTrId("Save/Text")
        onClicked: buttons.measuring.workflow.save()
    }
}
