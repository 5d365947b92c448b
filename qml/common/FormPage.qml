import QtQuick
import QtQuick.Layouts
import Quorvalette

// A page of settings: a title over a scrolling column of FormSection, FormRow and ValueRow.
Page {
    default property alias rows: column.items
    property alias title: heading.text
    property alias titleName: heading.objectName

    ScrollColumn {
        id: column

        anchors.fill: parent
        sideMargin: Theme.margin
        spacing: 0

        Heading {
            id: heading

            Layout.fillWidth: true
            Layout.preferredHeight: Theme.rowHeight
            visible: text !== ""
        }
    }
}
