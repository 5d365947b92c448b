import QtQuick
import Quorvalette

Page {
    id: page

    required property MeasurePageController controller
    required property MainPageController mainPage

    cached: true

    Binding {
        target: page.controller
        property: "shown"
        value: page.visible
    }

    Item {
        objectName: "MainGrid"
        anchors.fill: parent
        clip: true

        Item {
            id: smallView

            objectName: "SmallView"
            width: parent.width
            height: page.controller.splitter.smallViewHeight
            clip: true

            MyGraph {
                objectName: "LineGraph"
                width: parent.width
                height: barView.y - splitter.thickness
                graph: page.controller.lineGraph
                reading: page.mainPage.measureSymbol === "stop"
            }
        }

        Item {
            id: barView

            objectName: "BarView"
            y: Math.round(smallView.height) // Whole pixels keep the painted layers sharp.
            width: parent.width
            height: page.controller.splitter.barViewHeight
            clip: true

            MyBarGraph {
                objectName: "BarGraph"
                width: parent.width
                height: Math.floor(barView.height)
                graph: page.controller.barGraph
            }
        }

        GraphSplitter {
            id: splitter

            objectName: "GraphSplitter"
            controller: page.controller.splitter
        }

        SaturationBanner {
            anchors { top: parent.top; right: parent.right; margins: Theme.margin }
            wavelengths: page.controller.saturatedWavelengths
        }
    }
}
