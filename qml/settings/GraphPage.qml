import Quorvalette

Page {
    id: page

    required property GraphPageController controller

    objectName: "GraphSettingsPage"

    onLoaded: controller.load()
    onUnloaded: controller.unload()

    GraphRows {
        objectName: "LeftOptions"
        anchors.rightMargin: selector.width + Theme.gap
        controller: page.controller
    }

    // Beside the rows, so that dragging a thumb and scrolling never compete.
    RangeSelector {
        id: selector

        objectName: "VisibleWavelength"
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
        anchors { topMargin: 2 * Theme.margin; bottomMargin: 2 * Theme.margin; rightMargin: Theme.gap }
        unit: "nm"
        minimum: page.controller.shortestWavelength
        maximum: page.controller.longestWavelength
        rangeMin: page.controller.graph.minVisibleWavelength
        rangeMax: page.controller.graph.maxVisibleWavelength
        onMoved: page.controller.setRange(rangeMin, rangeMax)
    }
}
