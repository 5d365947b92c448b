import QtQuick
import QtQuick.Layouts
import Quorvalette

// A list row whose children stand in a row layout. A swipe to the right uncovers "show" and "edit",
// one to the left "delete". The action takes a further tap, so a slip of the hand deletes nothing.
Item {
    id: row

    default property alias items: layout.data
    property bool selected: false
    property bool editable: false

    signal clicked
    signal showRequested
    signal editRequested
    signal deleteRequested

    function close() {
        face.x = 0
    }

    width: ListView.view ? ListView.view.width : 0
    implicitHeight: Theme.rowHeight

    ListView.onPooled: close()

    Row {
        id: leftActions

        opacity: face.x > 0 ? 1 : 0
        enabled: face.x > 0

        SwipeAction {
            objectName: "show"
            height: row.height
            symbol: row.selected ? "visibility_off" : "visibility"
            text: row.selected ? qsTrId("Hide/Text") : qsTrId("Show/Text")
            onClicked: { row.close(); row.showRequested() }
        }
        SwipeAction {
            objectName: "edit"
            height: row.height
            visible: row.editable
            fill: Theme.secondaryText
            symbol: "edit"
            text: qsTrId("Edit/Text")
            onClicked: { row.close(); row.editRequested() }
        }
    }

    SwipeAction {
        id: deleteAction

        objectName: "delete"
        x: row.width - width
        height: row.height
        visible: face.x < 0
        fill: Theme.critical
        symbol: "delete"
        text: qsTrId("Delete/Text")
        onClicked: { row.close(); row.deleteRequested() }
    }

    MouseArea {
        id: face

        width: row.width
        height: row.height
        drag { target: face; axis: Drag.XAxis; minimumX: -deleteAction.width; maximumX: leftActions.width }

        onCanceled: row.close()
        onReleased: x = Math.abs(x) < Theme.touchSize ? 0 : x > 0 ? drag.maximumX : drag.minimumX
        onClicked: {
            Feedback.touched()
            if (x === 0)
                row.clicked()
            else
                row.close()
        }

        RowBackground {
            anchors.fill: parent
            down: face.pressed && !face.drag.active
            selected: row.selected
        }
        RowLayout {
            id: layout

            anchors { fill: parent; leftMargin: Theme.margin; rightMargin: Theme.margin }
            spacing: Theme.gap
        }
    }
}
