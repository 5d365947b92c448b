pragma ComponentBehavior: Bound
import QtQuick
import Quorvalette

// The 30 swatches. The controller tells whoever listens which one was tapped.
GridView {
    id: grid

    required property CustomColorPickerController controller

    objectName: "ColorList"
    implicitWidth: 6 * cellWidth
    implicitHeight: 5 * cellHeight
    cellWidth: Theme.rowHeight
    cellHeight: Theme.rowHeight
    interactive: false
    model: controller.colors

    delegate: Touchable {
        id: cell

        required property int index
        required property color modelData

        width: grid.cellWidth
        height: grid.cellHeight
        padding: Theme.smallGap / 2

        onClicked: grid.controller.pick(index)

        contentItem: Swatch {
            color: Theme.shaded(cell.modelData, cell.down)
        }
    }
}
