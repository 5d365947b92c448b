import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvalette

// Lies over any view and over the export flyout, and leaves the rest of the screen usable.
Sheet {
    id: window

    required property ExportActions actions

    objectName: "ExportWindow"
    x: Math.round((Theme.screenWidth + Theme.barWidth - width) / 2)
    y: Theme.screenHeight - height - Theme.margin
    z: 1
    width: Theme.dialogWidth
    visible: actions.windowVisible
    modal: false
    focus: false
    closePolicy: T.Popup.NoAutoClose

    background: Rectangle {
        radius: Theme.radius
        color: window.actions.failed ? Theme.critical : Theme.background
        border.color: Theme.accent
        border.width: window.actions.failed ? 0 : 3
    }

    Paragraph {
        objectName: "ExportHeader"
        text: window.actions.header
        font: Theme.strongFont
        color: window.actions.failed ? Theme.textOnAccent : Theme.text
    }
    ProgressBar {
        objectName: "ExportProgressBar"
        Layout.fillWidth: true
        visible: window.actions.progressVisible
        to: window.actions.progressMaximum
        value: window.actions.progress
    }
}
