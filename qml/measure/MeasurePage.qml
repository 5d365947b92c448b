import QtQuick
import Quorvalette

Page {
    id: page

    required property MeasurePageController controller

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
                anchors { fill: parent; bottomMargin: splitter.thickness }
                graph: page.controller.lineGraph
            }
        }

        Item {
            objectName: "BarView"
            y: Math.round(smallView.height)
            width: parent.width
            height: page.controller.splitter.barViewHeight
            clip: true

            MyBarGraph {
                objectName: "BarGraph"
                anchors.fill: parent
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
