import Quorvalette

Dialog {
    id: dialog

    property int count
    property string detail

    objectName: "DeleteFailureDialog"
    title: qsTrId("DeleteNotDoneHeader/Text")

    Paragraph {
        text: qsTrId("DeleteNotDone/Text").arg(dialog.count) + (dialog.detail ? " " + qsTrId(dialog.detail) : "")
    }

    buttons: Button {
        objectName: "CloseDeleteFailure"
        primary: true
        text: qsTrId("CloseDeleteFailure/Text")
        onClicked: dialog.close()
    }
}
