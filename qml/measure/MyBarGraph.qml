import QtQuick
import QtQuick.Templates as T
import Quorvalette

// The bar graph of calculation results.
Item {
    id: control

    required property BarGraphController graph

    readonly property alias text: bars.text

    Binding {
        target: control.graph
        property: "font"
        value: Theme.captionFont
    }

    BarGraphLayer {
        id: bars

        objectName: "MyStackPanel"
        anchors { fill: parent; bottomMargin: Theme.smallGap }
        graph: control.graph
        contentX: scroller.contentX
        labelColor: Theme.text
    }

    Flickable {
        id: scroller

        objectName: "ScrollViewer"
        anchors.fill: parent
        contentWidth: control.graph.contentWidth
        pixelAligned: true
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollIndicator.horizontal: ScrollBar {}

        CalculationBands {
            objectName: "StackpanelLine"
            y: bars.band.y
            height: bars.band.height
            bands: control.graph.bands
            viewLeft: scroller.contentX
            viewWidth: scroller.width
        }
    }

    GraphHint {
        objectName: "NoCalculationTextBlock"
        anchors.centerIn: parent
        visible: control.graph.noCalculations
        symbol: "functions"
        text: qsTrId("NoCalculations/Text")
    }

    GraphHint {
        objectName: "NoMeasurementTextBlock"
        anchors.centerIn: parent
        visible: control.graph.noMeasurements
        symbol: "bar_chart"
        text: qsTrId("NoMeasurements/Text")
    }
}
