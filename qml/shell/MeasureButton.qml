import QtQuick
import Quorvalette

Touchable {
    id: button

    required property MainPageController controller
    readonly property bool running: controller.measureSymbol === "stop"

    objectName: "MeasurementButton"
    implicitWidth: Theme.barWidth - Theme.smallGap
    implicitHeight: 2 * Theme.rowHeight
    enabled: controller.measureEnabled

    onClicked: controller.measureTapped()

    background: Rectangle {
        radius: 1.5 * Theme.radius
        color: Theme.shaded(button.running ? Theme.background : Theme.accent, button.down)
        border.color: Theme.critical
        border.width: button.running ? 4 : 0
    }

    contentItem: Icon {
        objectName: "MeasurementButtonSymbol"
        text: button.controller.measureSymbol
        size: 52
        color: !button.running ? Theme.textOnAccent : button.controller.measureRed ? Theme.critical : Theme.text
    }
}
