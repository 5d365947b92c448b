import QtQuick
import Quorvalette

// What an empty graph tells the operator to do next.
Rectangle {
    property alias symbol: icon.text
    property alias text: label.text

    width: content.width + 2 * Theme.margin
    height: Theme.rowHeight
    radius: Theme.radius
    color: Theme.panel

    Row {
        id: content

        anchors.centerIn: parent
        spacing: Theme.gap

        Icon {
            id: icon

            color: Theme.outline
        }

        Label {
            id: label

            anchors.verticalCenter: parent.verticalCenter
            color: Theme.secondaryText
        }
    }
}
