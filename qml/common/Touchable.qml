import QtQuick
import QtQuick.Templates as T
import Quorvalette

// What all buttons share. None takes the focus, or a barcode scanner's keys could press it.
T.AbstractButton {
    implicitWidth: Math.max(Theme.touchSize, implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(Theme.touchSize, implicitContentHeight + topPadding + bottomPadding)
    focusPolicy: Qt.NoFocus
    hoverEnabled: false
    font: Theme.bodyFont
    opacity: enabled ? 1 : Theme.disabledOpacity

    onReleased: Feedback.touched()
}
