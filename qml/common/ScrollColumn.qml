import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvalette

// A column layout that scrolls when it does not fit.
Flickable {
    id: view

    default property alias items: column.data
    property alias spacing: column.spacing
    property real sideMargin: 0

    implicitWidth: column.implicitWidth + 2 * sideMargin
    implicitHeight: column.implicitHeight
    contentHeight: column.implicitHeight
    interactive: contentHeight > height
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    T.ScrollIndicator.vertical: ScrollBar {}

    ColumnLayout {
        id: column

        x: view.sideMargin
        width: view.width - 2 * view.sideMargin
        spacing: Theme.gap
    }
}
