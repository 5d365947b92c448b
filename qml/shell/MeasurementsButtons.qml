import QtQuick
import Quorvalette

// The buttons of the measurements view, with their flyouts.
Column {
    id: buttons

    required property MeasurementsController measurements

    FilterButton {
        filter: buttons.measurements.filter
        checked: buttons.measurements.list.filtered
    }

    TagButton {
        editor: buttons.measurements.tagEditor
    }

    SelectButton {
        actions: buttons.measurements.actions
    }

    DeleteMeasurementButton {
        actions: buttons.measurements.actions
    }
}
