import QtQuick
import QtQuick.Layouts
import Quorvalette

BarButton {
    id: button

    required property TagEditor editor

    objectName: "TagButton"
    symbol: "sell"
    text: qsTrId("BarTag/Text")
    onClicked: editor.editingTags = true

    Connections {
        target: button.editor

        function onEditingTagsChanged() {
            if (button.editor.editingTags)
                flyout.showAt(button)
            else
                flyout.close()
        }
        function onSaveFailed(count: int, detail: string) {
            failure.count = count
            failure.detail = detail
            failure.open()
        }
    }

    Flyout {
        id: flyout

        objectName: "EditTagsFlyout"
        onOpened: {
            button.editor.editTagsOpen = true
            box.text = button.editor.lastTag
            box.selectAll()
            box.forceActiveFocus()
        }
        onClosed: {
            button.editor.editTagsOpen = false
            button.editor.editingTags = false
        }

        Paragraph {
            objectName: "EditTagsFlyoutTextBlock"
            text: qsTrId("EditTagsFlyout/Text")
            font: Theme.strongFont
        }
        TextBox {
            id: box

            objectName: "EditTagsTextBox"
            Layout.fillWidth: true
            onAccepted: button.editor.Confirm(text)
        }

        buttons: Button {
            objectName: "EditTagsConfirm"
            primary: true
            text: qsTrId("Confirm/Text")
            onClicked: button.editor.Confirm(box.text)
        }
    }

    TagFailureDialog {
        id: failure
    }
}
