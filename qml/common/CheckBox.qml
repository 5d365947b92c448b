import QtQuick
import QtQuick.Layouts
import Quorvalette

Touchable {
    id: box

    property string symbol: checked ? "check_box" : "check_box_outline_blank"

    checkable: true
    horizontalPadding: Theme.smallGap

    background: Rectangle {
        visible: box.down
        radius: Theme.radius
        color: Theme.pressed
    }

    contentItem: RowLayout {
        spacing: Theme.gap

        Icon {
            text: box.symbol
            size: 32
            color: box.checked ? Theme.accent : Theme.outline
        }
        Label {
            Layout.fillWidth: true
            visible: box.text !== ""
            text: box.text
        }
    }
}
