import QtQuick
import Quorvalette

// The spectrum line graph.
Item {
    id: control

    required property LineGraphController graph
    property bool reading

    readonly property int curveCount: graph.curveCount
    readonly property real zoomFactor: graph.zoomFactor
    readonly property alias markCount: stored.markCount
    readonly property alias peakLabels: live.peakLabels

    function reportSize() {
        graph.resize(Qt.size(plot.width, plot.height), height)
    }

    GraphAxes {
        objectName: "drawingGrid"
        anchors.fill: plot
        wavelengthLabels: control.graph.wavelengthLabels
        valueLabels: control.graph.valueLabels
    }

    ZoomArea {
        id: plot

        objectName: "MainScrollViewer"
        anchors { fill: parent; leftMargin: 70; rightMargin: Theme.gap; topMargin: Theme.margin; bottomMargin: 28 }

        onWidthChanged: control.reportSize()
        onHeightChanged: control.reportSize()
        onZoomed: (factor, centre) => control.graph.zoomBy(factor, centre)
        onPanned: pixels => control.graph.panBy(pixels)

        StoredCurvesLayer {
            id: stored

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
