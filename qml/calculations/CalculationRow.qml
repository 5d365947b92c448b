import QtQuick
import QtQuick.Layouts
import Quorvalette

SwipeRow {
    id: row

    required property int index
    required property string title
    required property string description
    required property string equation
    required property color barColor
    required property bool shown

    selected: shown
    editable: true

    Icon {
        text: row.shown ? "check_box" : "check_box_outline_blank"
        color: row.shown ? Theme.accent : Theme.outline
    }
    Swatch {
        color: row.barColor
    }
    ColumnLayout {
        spacing: 2

        Label {
            Layout.fillWidth: true
            text: row.title
            font: Theme.strongFont
        }
        Caption {
            Layout.fillWidth: true
            visible: text !== ""
            text: row.description
            maximumLineCount: 1
        }
    }
    Label {
        Layout.maximumWidth: row.width / 2
        text: row.equation
        color: Theme.secondaryText
        maximumLineCount: 1
    }
}
