import QtQuick
import QtQuick.Layouts
import Quorvalette

// What the GPS receiver reports.
GridLayout {
    id: group

    required property DiagnosticsController diagnostics

    columns: 2
    columnSpacing: 2 * Theme.margin
    rowSpacing: 0

    FormSection {
        objectName: "GPSHeader"
        Layout.columnSpan: 2
        text: qsTrId("GPSInformation/Text")
    }
    FormRow {
        objectName: "GPSFix"
        text: group.diagnostics.gpsFix
    }
    FormRow {
        objectName: "GPSSatellites"
        text: group.diagnostics.satellites
    }
    FormRow {
        objectName: "LongitudeLatitude"
        text: group.diagnostics.position
    }
    FormRow {
        objectName: "Altitude"
        text: group.diagnostics.altitude
    }
}
