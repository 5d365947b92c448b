import QtQuick
import QtQuick.Templates as T
import Quorvalette

// Bind `value` and answer `moved`.
T.Slider {
    id: slider

    implicitWidth: Theme.fieldWidth
    implicitHeight: Theme.touchSize
    focusPolicy: Qt.NoFocus
    opacity: enabled ? 1 : Theme.disabledOpacity

    onPressedChanged: if (!pressed) Feedback.touched()

    background: ProgressBar {
        y: (slider.height - height) / 2
        height: implicitHeight
        value: slider.position
    }

    handle: Rectangle {
        x: slider.visualPosition * (slider.width - width)
        y: (slider.height - height) / 2
        width: 34
        height: width
        radius: width / 2
        color: Theme.shaded(Theme.accent, slider.pressed)
        border.color: Theme.background
        border.width: 3
    }
}
