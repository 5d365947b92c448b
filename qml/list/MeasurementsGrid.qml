pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvalette

// The stored measurements under their heading.
ColumnLayout {
    id: grid

    required property MeasurementsController measurements

    readonly property bool filtered: measurements.list.filtered

    objectName: "MeasurementsGrid"
    spacing: 0

    RowLayout {
        Layout.leftMargin: Theme.margin
        Layout.rightMargin: Theme.margin
        spacing: Theme.gap

        Heading {
            objectName: "MeasurementsHeader"
            Layout.preferredHeight: Theme.rowHeight
            text: qsTrId("Measurements/Text")
        }
        Label {
            Layout.fillWidth: true
            text: grid.filtered ? qsTrId("FilteredBy/Text").arg(grid.measurements.filter.text) : ""
            color: Theme.accent
        }
        Label {
            objectName: "MeasurementCounts"
            visible: list.count > 0
            text: qsTrId("MeasurementCounts/Text").arg(list.count).arg(grid.measurements.actions.shownCount)
            color: Theme.secondaryText
        }
    }

    Rectangle {
        Layout.fillWidth: true
        implicitHeight: 1
        color: Theme.divider
    }

    List {
        id: list

        objectName: "Measurements"
        Layout.fillWidth: true
        Layout.fillHeight: true
        model: grid.measurements.list
        reuseItems: true
        emptySymbol: grid.filtered ? "search_off" : "eco"
        emptyText: grid.filtered ? qsTrId("NoMatchingMeasurements/Text") : qsTrId("NoMeasurementsYet/Text")

        delegate: MeasurementRow {
            required property int index

            onClicked: grid.measurements.actions.showOrHide(index)
            onShowRequested: grid.measurements.actions.showOrHide(index)
            onDeleteRequested: grid.measurements.actions.deleteRow(index)
        }
    }

    LoadingWindow {
        actions: grid.measurements.actions
    }

    Connections {
        target: grid.measurements.actions

        function onDeleteFailed(count: int, detail: string) {
            deleteFailure.count = count
            deleteFailure.detail = detail
            deleteFailure.open()
        }
    }

    DeleteFailureDialog {
        id: deleteFailure
    }
}
