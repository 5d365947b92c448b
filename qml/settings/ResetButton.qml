import QtQuick
import Quorvalette

// A button that asks before it acts. The elements of its flyout are named after it.
Button {
    id: button

    property alias question: question.text

    signal confirmed

    onClicked: flyout.showAt(button)

    Flyout {
        id: flyout

        objectName: button.objectName + "Flyout"
        title: button.text
        // Above its button, so that a double tap cannot confirm.
        x: Math.min(opener.x, Theme.screenWidth - width - Theme.gap)
        y: opener.y - height - Theme.gap
        width: Theme.confirmationWidth

        buttons: [
            Button {
                objectName: "Close" + button.objectName
                text: qsTrId("Cancel/Text")
                onClicked: flyout.close()
            },
            Button {
                objectName: "Confirm" + button.objectName
                destructive: true
                text: qsTrId("ConfirmReset/Text")
                onClicked: {
                    flyout.close()
                    button.confirmed()
                }
            }
        ]

        Paragraph {
            id: question

            objectName: button.objectName + "TextBlock"
        }
    }
}
