import QtQuick
import QtQuick.Layouts
import Quorvalette

// It cannot be dismissed, since the measurement is saved only once it is answered.
Dialog {
    id: dialog

    required property TagPrompt prompt

    objectName: "TagWindow"
    title: qsTrId("TagPrompt/Text")
    visible: prompt.open

    // Selected, so that typing or scanning replaces the tag that is offered.
    onOpened: {
        box.forceActiveFocus()
        box.selectAll()
    }

    RowLayout {
        spacing: Theme.gap

        TextBox {
            id: box

            objectName: "TagTextBox"
            Layout.fillWidth: true
            text: dialog.prompt.text
            onTextEdited: dialog.prompt.text = text
            onAccepted: dialog.prompt.confirm()
        }
        Button {
            objectName: "SetTagButton"
            primary: true
            text: qsTrId("Save/Text")
            onClicked: dialog.prompt.confirm()
        }
    }
    Paragraph {
        objectName: "TagScanRefused"
        visible: dialog.prompt.scanRefused
        color: Theme.critical
        text: qsTrId("TagScanRefused/Text")
    }

    Connections {
        target: dialog.prompt

        function onScanTurnedAway() {
            box.selectAll()
        }
    }
}
