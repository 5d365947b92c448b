pragma ComponentBehavior: Bound

import QtQuick
import Quorvalette

// The spectrum line graph.
Item {
    id: control

    required property LineGraphController graph
    property bool reading

    readonly property int curveCount: graph.curveCount
    readonly property real zoomFactor: graph.zoomFactor
    readonly property alias markCount: marks.count
    readonly property alias peakLabels: live.peakLabels

    function reportSize() {
        graph.resize(Qt.size(plot.width, plot.height), height)
    }

    GraphAxes {
        id: axes

        objectName: "drawingGrid"
        anchors.fill: plot
        wavelengthLabels: control.graph.wavelengthLabels
        valueLabels: control.graph.valueLabels
    }

    ZoomArea {
        id: plot

        objectName: "MainScrollViewer"
        anchors {
            fill: parent
            leftMargin: Math.max(Theme.valueAxisWidth, axes.valueLabelRoom)
            rightMargin: Theme.gap
            topMargin: Theme.margin
            bottomMargin: Theme.wavelengthAxisHeight
        }

        onWidthChanged: control.reportSize()
        onHeightChanged: control.reportSize()
        onZoomed: (factor, centre) => control.graph.zoomBy(factor, centre)
        onPanned: pixels => control.graph.panBy(pixels)

        Repeater {
            id: marks

            objectName: "CalculationGrid"
            model: control.graph.calculationBars

            Rectangle {
                required property var modelData

                x: modelData.left
                width: Math.max(modelData.width, 1)
                height: plot.height
                color: modelData.color
            }
        }

        StoredCurvesLayer {
            objectName: "DrawingPanel"
            anchors.fill: parent
            graph: control.graph
        }

        LiveCurveLayer {
            id: live

            objectName: "PeakGrid"
            anchors.fill: parent
            graph: control.graph
            font: Theme.captionFont
        }
    }

    GraphHint {
        objectName: "NoCurveTextBlock"
        anchors.centerIn: plot
        visible: control.curveCount === 0 && plot.height > height
        symbol: control.reading ? "hourglass_top" : "play_arrow"
        text: control.reading ? qsTrId("AwaitingSpectrum/Text") : qsTrId("NoCurves/Text")
    }
}
