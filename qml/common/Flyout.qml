import QtQuick
import QtQuick.Templates as T
import Quorvalette

// Opens beside the button it belongs to; a tap outside or Escape closes it.
Sheet {
    property rect opener

    function showAt(item: Item) {
        opener = item.mapToItem(null, 0, Viewport.pan, item.width, item.height)
        open()
    }

    x: Math.min(opener.x + opener.width + Theme.gap, Theme.screenWidth - width - Theme.gap)
    y: Viewport.place(opener.y, height)
    width: Theme.flyoutWidth
    closePolicy: T.Popup.CloseOnEscape | T.Popup.CloseOnPressOutside
}
