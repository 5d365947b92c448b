import QtQuick
import Quorvalette

Touchable {
    id: button

    required property MainPageController controller

    objectName: "MeasurementButton"
    implicitWidth: Theme.barWidth - Theme.smallGap
    implicitHeight: 2 * Theme.rowHeight

    onClicked: controller.measureTapped()

    background: Rectangle {
        radius: 1.5 * Theme.radius
        color: Theme.shaded(symbol.text === "stop" ? Theme.critical : Theme.accent, button.down)
    }

    contentItem: Icon {
        id: symbol

        objectName: "MeasurementButtonSymbol"
        text: button.controller.measureSymbol
        size: 52
        color: Theme.textOnAccent
    }
}
