import Quorvalette

Dialog {
    id: dialog

    property int count

    objectName: "TagFailureDialog"
    title: qsTrId("TagNotSavedHeader/Text")

    Paragraph {
        text: qsTrId("TagNotSaved/Text").arg(dialog.count)
    }

    buttons: Button {
        objectName: "CloseTagFailure"
        primary: true
        text: qsTrId("CloseTagFailure/Text")
        onClicked: dialog.close()
    }
}
