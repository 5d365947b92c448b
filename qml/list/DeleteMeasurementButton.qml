import QtQuick
import QtQuick.Layouts
import Quorvalette

BarButton {
    id: button

    required property MeasurementActions actions

    objectName: "DeleteMeasurementButton"
    symbol: "delete"
    text: qsTrId("BarDelete/Text")
    onClicked: actions.deleteTapped()

    Connections {
        target: button.actions

        function onDeleteOptionsRequested() { options.showAt(button) }
        function onDeleteAllQuestionRequested() { question.showAt(button) }
    }

    Flyout {
        id: options

        objectName: "DeleteMeasurementOptions"

        Paragraph {
            objectName: "DeleteOptionsTextBlock"
            text: qsTrId("DeleteOptionsTextBlock/Text")
            font: Theme.strongFont
        }
        Button {
            objectName: "DeleteSelectedOptionButton"
            Layout.fillWidth: true
            destructive: true
            text: qsTrId("Selected/Text")
            onClicked: { options.close(); button.actions.deleteSelected() }
        }
        Button {
            objectName: "DeleteAllOptionButton"
            Layout.fillWidth: true
            destructive: true
            text: qsTrId("All/Text")
            onClicked: { options.close(); button.actions.askToDeleteAll() }
        }
    }

    Flyout {
        id: question

        objectName: "DeleteAllFlyout"

        Paragraph {
            objectName: "DeleteAllMeasurementsTextBlock"
            text: qsTrId("DeleteAllDoubleCheck/Text")
            font: Theme.strongFont
        }
        Button {
            objectName: "ForSureDeleteAll"
            Layout.fillWidth: true
            destructive: true
            text: qsTrId("Yes/Text")
            onClicked: { question.close(); button.actions.deleteAll() }
        }
        // It lies where "All" was, so that a double tap deletes nothing.
        Button {
            objectName: "CloseDeleteAllFlyout"
            Layout.fillWidth: true
            text: qsTrId("No/Text")
            onClicked: question.close()
        }
    }
}
