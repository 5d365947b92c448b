import QtQuick
import QtQuick.Layouts
import Quorvalette

// One setting: its name and an optional hint at the left, its controls (the children) at the right.
RowBackground {
    default property alias controls: layout.data
    property alias text: name.text
    property alias textName: name.objectName
    property alias hint: hint.text
    property alias hintName: hint.objectName

    Layout.fillWidth: true
    implicitHeight: Math.max(Theme.rowHeight, layout.implicitHeight + 2 * Theme.smallGap)

    RowLayout {
        id: layout

        anchors.fill: parent
        spacing: Theme.gap

        ColumnLayout {
            opacity: enabled ? 1 : Theme.disabledOpacity
            spacing: 2

            Paragraph {
                id: name
            }
            Caption {
                id: hint

                Layout.fillWidth: true
                visible: text !== ""
                wrapMode: Text.Wrap
            }
        }
    }
}
