import QtQuick
import QtQuick.Layouts
import Quorvalette

Rectangle {
    id: strip

    height: Theme.stripHeight
    color: Theme.panel

    RowLayout {
        objectName: "IndicatorsPanel"
        anchors { right: parent.right; rightMargin: Theme.gap }
        height: strip.height
        spacing: Theme.gap
    }
}
