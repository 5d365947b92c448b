import QtQuick.Layouts
import Quorvalette

// The progress of a long job on the list.
Dialog {
    id: window

    required property MeasurementActions actions

    objectName: "LoadingWindow"
    visible: actions.progressKey !== ""

    Heading {
        objectName: "LoadingHeader"
        text: window.actions.progressKey === "" ? "" : qsTrId(window.actions.progressKey)
    }
    ProgressBar {
        objectName: "LoadingProgressBar"
        Layout.fillWidth: true
        to: window.actions.progressMaximum
        value: window.actions.progressValue
    }
    Label {
        objectName: "LoadingValue"
        text: `${window.actions.progressValue}/${window.actions.progressMaximum}`
    }
}
