import QtQuick
import QtQuick.Layouts
import Quorvalette

// A row that is tapped: a symbol and a text, followed by its children.
Touchable {
    id: row

    default property alias items: layout.data
    property string symbol
    property bool selected: false

    width: ListView.view ? ListView.view.width : implicitWidth
    implicitHeight: Theme.rowHeight
    horizontalPadding: Theme.margin

    background: RowBackground {
        down: row.down
        selected: row.selected
    }

    contentItem: RowLayout {
        id: layout

        spacing: Theme.gap

        Icon {
            visible: row.symbol !== ""
            text: row.symbol
            color: row.selected ? Theme.accent : Theme.secondaryText
        }
        Label {
            Layout.fillWidth: true
            visible: row.text !== ""
            text: row.text
            font: row.selected ? Theme.strongFont : Theme.bodyFont
            color: row.selected ? Theme.accent : Theme.text
        }
    }
}
