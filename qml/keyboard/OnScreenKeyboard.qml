import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Settings
import Quorvalette

// Rises for a focused text field, and pushes the screen up as far as that field needs.
InputPanel {
    id: keyboard

    readonly property Item focusItem: Window.activeFocusItem

    signal keyClicked

    function endTyping() {
        if (focusItem instanceof TextInput || focusItem instanceof TextEdit)
            focusItem.focus = false
    }

    // Later, when the field has its new place and size.
    function followField() {
        Qt.callLater(keepFieldInView) // qmllint disable type
    }

    function keepFieldInView() {
        Viewport.freeHeight = active ? y : Theme.screenHeight
        Viewport.pan = 0
        if (active && focusItem) {
            const bottom = focusItem.mapToItem(null, 0, focusItem.height).y
            const cursorRoom = InputContext.cursorRectangle.bottom + Theme.rowHeight
            const lowest = focusItem instanceof TextEdit ? Math.min(bottom, cursorRoom) : bottom
            Viewport.pan = Math.max(0, Math.min(lowest + Theme.gap - y, height))
        }
    }

    objectName: "OnScreenKeyboard"
    y: Theme.screenHeight - height
    z: Theme.abovePopups
    width: Theme.screenWidth
    visible: active

    onActiveChanged: followField()
    onFocusItemChanged: followField()

    // Tags and equations are not words of any dictionary.
    Component.onCompleted: VirtualKeyboardSettings.defaultInputMethodDisabled = true

    Connections {
        target: keyboard.focusItem instanceof TextEdit ? keyboard.focusItem : null

        function onLineCountChanged() {
            keyboard.followField()
        }
    }
    Connections {
        target: InputContext.inputEngine

        function onVirtualKeyClicked() {
            keyboard.keyClicked()
        }
    }
    Connections {
        target: Feedback

        function onTouched() {
            keyboard.endTyping()
        }
    }
    Connections {
        target: Viewport

        function onHideKeyboard() {
            InputContext.priv.hideInputPanel()
        }
    }
}
