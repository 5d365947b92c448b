import QtQuick
import QtQuick.Layouts
import Quorvalette

SwipeRow {
    id: row

    required property var model
    required property color recColor
    required property string date
    required property string mode
    required property string tag
    required property bool marked
    required property bool saturated
    required property bool hasPosition
    required property bool loaded
    required property bool displayOnList

    property bool pooled: false
    // Files always put the month first, which a Spanish reader would take for the day.
    readonly property string shownDate: date.replace(/^(\d+)\/(\d+)/, qsTrId("MonthAndDay/Text").arg("$1").arg("$2"))
    readonly property bool modeIsKnown: mode === "Reflectance" || mode === "Transmittance" || mode === "Absorbance"

    visible: displayOnList && !pooled
    selected: marked

    ListView.onPooled: pooled = true
    ListView.onReused: pooled = false

    SelectionMark {
        marked: row.marked
        onClicked: row.model.marked = !row.marked
    }
    Rectangle {
        implicitWidth: Theme.iconSize
        implicitHeight: Theme.iconSize
        radius: width / 2
        color: Qt.alpha(row.recColor, 1) // As strong as its curve.
        border.color: Theme.divider
    }
    Label {
        Layout.preferredWidth: Theme.dateColumnWidth
        text: row.loaded ? row.shownDate : qsTrId("LoadingRow/Text")
    }
    Label {
        Layout.preferredWidth: Theme.modeColumnWidth
        text: row.modeIsKnown ? qsTrId(`Mode${row.mode}/Text`) : row.mode
        color: Theme.secondaryText
    }
    Label {
        Layout.fillWidth: true
        text: row.tag
        font: Theme.strongFont
        maximumLineCount: 1
    }
    Icon {
        objectName: "SaturationMark"
        visible: row.saturated
        text: "warning"
        color: Theme.warning
    }
    Icon {
        objectName: "PositionMark"
        visible: row.hasPosition
        text: "place"
        color: Theme.secondaryText
    }
}
