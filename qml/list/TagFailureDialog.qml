import Quorvalette

Dialog {
    id: dialog

    property int count
    property string detail

    objectName: "TagFailureDialog"
    title: qsTrId("TagNotSavedHeader/Text")

    Paragraph {
        text: qsTrId("TagNotSaved/Text").arg(dialog.count) + (dialog.detail ? " " + qsTrId(dialog.detail) : "")
    }

    buttons: Button {
        objectName: "CloseTagFailure"
        primary: true
        text: qsTrId("CloseTagFailure/Text")
        onClicked: dialog.close()
    }
}
