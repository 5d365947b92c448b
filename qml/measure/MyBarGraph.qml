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
        titleFont: Theme.strongFont
        labelColor: Theme.text
    }

    Flickable {
        id: scroller

        objectName: "ScrollViewer"
        anchors.fill: parent
        contentWidth: control.graph.contentWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds

        T.ScrollIndicator.horizontal: ScrollBar {}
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
