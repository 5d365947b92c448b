import Quorvalette

FormPage {
    id: rows

    required property GraphPageController controller

    title: qsTrId("GraphOptionsHeader/Text")
    titleName: "GraphOptionsHeader"

    FieldRow {
        objectName: "MinHeader"
        text: qsTrId("FirstWavelength/Text")
        boxName: "MinVisibleWTextBlock"
        field: rows.controller.firstWavelength
        unit: "nm"
    }
    FieldRow {
        objectName: "MaxHeader"
        text: qsTrId("LastWavelength/Text")
        boxName: "MaxVisibleWTextBlock"
        field: rows.controller.lastWavelength
        unit: "nm"
    }
    SwitchRow {
        text: qsTrId("LiveMeasurementTitle/Text")
        hint: qsTrId("LiveMeasurementDescription/Text")
        hintName: "LiveMeasurementDescriptionTextBox"
        switchName: "LiveMeasurement"
        checked: rows.controller.livePreview
        onToggled: rows.controller.livePreview = checked
    }
    FormRow {
        text: qsTrId("BarSize/Text")

        NumberChoice {
            objectName: "CalculationBarSizeCombo"
            values: [20, 30, 40, 50, 60]
            value: rows.controller.barSize
            onChosen: number => rows.controller.barSize = number
        }
    }
    SwitchRow {
        text: qsTrId("HighlightTitle/Text")
        hint: qsTrId("HighlightDescription/Text")
        hintName: "HighlightDescriptionTextBox"
        switchName: "DisplayCalcCheckBox"
        checked: rows.controller.graph.displayCalculationBarsOnGraph
        onToggled: rows.controller.graph.displayCalculationBarsOnGraph = checked
    }
    SwitchRow {
        text: qsTrId("PeaksTitle/Text")
        hint: qsTrId("PeaksDescription/Text")
        hintName: "PeakDescriptionTextBlock"
        switchName: "DisplayPeaksCheckBox"
        checked: rows.controller.graph.displayPeaksOnGraph
        onToggled: rows.controller.graph.displayPeaksOnGraph = checked
    }
    FieldRow {
        objectName: "ThresholdHeader"
        text: qsTrId("ThresholdHeader/Text")
        boxName: "PeakThresholdTextBox"
        field: rows.controller.threshold
    }
    FieldRow {
        text: qsTrId("MinPeakHeightHeader/Text")
        boxName: "MinPeakHeightTextBox"
        field: rows.controller.peakHeight
    }
    FieldRow {
        text: qsTrId("MinPeakWidthHeader/Text")
        boxName: "MinPeakWidthTextBox"
        field: rows.controller.peakWidth
    }
}
