import QtQuick
import QtQuick.Layouts
import Quorvalette

// A button that shows the colour it changes.
Button {
    id: button

    property alias color: swatch.color

    Layout.fillWidth: true
    Layout.preferredWidth: 1
    leftPadding: swatch.x + swatch.width + Theme.smallGap
    rightPadding: Theme.gap

    Swatch {
        id: swatch

        x: Theme.gap
        anchors.verticalCenter: button.verticalCenter
    }
}
