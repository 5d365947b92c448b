pragma ComponentBehavior: Bound
import QtQuick
import Quorvalette

Page {
    id: page

    required property SettingsPageController controller

    onLoaded: controller.load()
    onUnloaded: controller.unload()

    // The measurements list only covers the page, but the operator has left it all the same.
    onVisibleChanged: if (!visible) controller.unload()

    List {
        id: menu

        objectName: "SettingsView"
        width: Theme.menuWidth
        height: parent.height
        model: page.controller.options

        delegate: ListRow {
            required property int index
            required property var modelData

            text: modelData.name
            symbol: modelData.symbol
            selected: index === page.controller.selectedIndex
            onClicked: page.controller.select(index)
        }
    }

    Rectangle {
        id: divider

        anchors.left: menu.right
        width: 1
        height: parent.height
        color: Theme.divider
    }

    Frame {
        objectName: "SettingsFrame"
        anchors { left: divider.right; right: parent.right }
        height: parent.height
        page: page.controller.selectedPage
    }
}
