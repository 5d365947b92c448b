import QtQuick
import Quorvalette

// A button of the bar at the left: a symbol over one short word.
IconButton {
    id: button

    property string symbolName

    implicitWidth: Theme.barWidth - Theme.smallGap
    implicitHeight: Theme.rowHeight
    topPadding: Theme.gap - 3
    ink: checked ? Theme.accent : Theme.text

    contentItem: Column {
        spacing: 2

        Icon {
            objectName: button.symbolName
            width: parent.width
            text: button.symbol
            color: button.ink
        }
        Caption {
            width: parent.width
            text: button.text
            color: button.ink
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
