import QtQuick
import QtQuick.Templates as T
import Quorvalette

// A list of ListRow or SwipeRow. While it is empty it says what to do next.
ListView {
    id: list

    property string emptyText
    property string emptySymbol

    clip: true
    boundsBehavior: Flickable.StopAtBounds
    highlightMoveDuration: 0
    keyNavigationEnabled: false

    T.ScrollIndicator.vertical: ScrollBar {}

    Column {
        parent: list
        anchors.centerIn: parent
        width: list.width * 0.7
        visible: list.count === 0
        spacing: Theme.gap

        Icon {
            width: parent.width
            text: list.emptySymbol
            size: Theme.rowHeight
            color: Theme.outline
        }
        Label {
            width: parent.width
            text: list.emptyText
            color: Theme.secondaryText
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
    }
}
