import QtQuick
import Quorvalette

Page {
    id: page

    required property MainPageController controller
    required property Measuring measuring
    required property Battery battery
    required property Cooler cooler
    required property GPS gps
    required property ExportActions exports
    required property WifiIndicator wifi
    required property IdentityFaults identityFaults
    required property MeasurementsController measurements
    required property CalculationList calculations
    required property NewCalculationEditor calculationEditor
    required property CustomColorPickerController swatches

    readonly property string view: controller.currentPageName

    Item {
        anchors { fill: parent; leftMargin: Theme.barWidth; topMargin: Theme.stripHeight }

        Frame {
            id: contentFrame

            objectName: "ContentFrame"
            anchors.fill: parent
            visible: page.view !== "Measurements"
            page: "Quorvalette.MeasurePage"
        }

        MeasurementsGrid {
            measurements: page.measurements
            anchors.fill: parent
            visible: page.view === "Measurements"
        }
    }

    IndicatorStrip {
        x: Theme.barWidth
        width: parent.width - x
        mode: page.view === "Measure" ? page.measuring.modes.currentMode : ""
        battery: page.battery
        cooler: page.cooler
        gps: page.gps
        wifi: page.wifi
        identityFaults: page.identityFaults
    }

    BatteryLowDialog {
        battery: page.battery
    }

    StatusBanner {
        x: Math.round((page.width + Theme.barWidth - width) / 2)
        width: Math.min(implicitWidth, page.width - Theme.barWidth - 2 * Theme.margin)
        y: page.height - height - Theme.margin
        status: page.measuring.status
    }

    TagWindow {
        prompt: page.measuring.prompt
    }

    ButtonBar {
        controller: page.controller

        MeasureButtons {
            visible: page.view === "Measure"
            controller: page.controller
            measuring: page.measuring
        }

        ExportButton {
            visible: page.view === "Measurements"
            actions: page.exports
        }

        MeasurementsButtons {
            measurements: page.measurements
            visible: page.view === "Measurements"
        }

        CalculationsButtons {
            visible: page.view === "Calculations"
            calculations: page.calculations
            editor: page.calculationEditor
            swatches: page.swatches
        }
    }

    Connections {
        target: page.controller

        function onNavigationRequested(name: string) {
            contentFrame.navigate(name)
        }
    }
}
