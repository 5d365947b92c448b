pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvalette

// What Flyout and Dialog share: a card with a title, a scrolling column and a row of buttons.
T.Popup {
    id: sheet

    default property alias items: body.items
    property alias buttons: buttonRow.data
    property string title
    property alias titleName: heading.objectName

    parent: T.Overlay.overlay
    height: Math.min(implicitContentHeight + 2 * padding, Theme.screenHeight - 2 * Theme.gap)
    padding: Theme.margin
    modal: true
    focus: true

    // Takes every touch beside the sheet: it closes a flyout and reaches nothing beneath. Left to
    // itself, a popup that holds the focus, as every sheet does, lets the touch through.
    T.Overlay.modal: Rectangle {
        color: Theme.scrim

        MouseArea {
            anchors.fill: parent
            onPressed: if (sheet.closePolicy & T.Popup.CloseOnPressOutside) sheet.close()
        }
    }

    background: Rectangle {
        radius: 1.5 * Theme.radius
        color: Theme.background
    }

    contentItem: ColumnLayout {
        spacing: Theme.gap

        Heading {
            id: heading

            Layout.fillWidth: true
            visible: sheet.title !== ""
            text: sheet.title
            wrapMode: Text.Wrap
        }
        ScrollColumn {
            id: body

            Layout.fillWidth: true
            Layout.fillHeight: true
        }
        RowLayout {
            id: buttonRow

            Layout.alignment: Qt.AlignRight
            Layout.topMargin: Theme.smallGap
            visible: children.length > 0
            spacing: Theme.gap
        }
    }
}
