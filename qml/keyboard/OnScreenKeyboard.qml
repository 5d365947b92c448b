import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Settings
import Quorvalette

// Rises for a focused text field, and pushes the screen up as far as that field needs.
InputPanel {
    id: keyboard

    readonly property Item focusItem: Window.activeFocusItem

    signal keyClicked

    // The keyboard closes with its field, and nothing brings it back but a tap on a field.
    function endTyping() {
        if (focusItem instanceof TextInput || focusItem instanceof TextEdit)
            focusItem.focus = false
        if (active)
            InputContext.priv.hideInputPanel()
    }

    // Later, when the field has its new place and size.
    function followField() {
        Qt.callLater(keepFieldInView) // qmllint disable type
    }

    function keepFieldInView() {
        Viewport.freeHeight = active ? y : Theme.screenHeight
        Viewport.pan = 0
        if (active && focusItem) {
            const top = focusItem.mapToItem(null, 0, 0).y
            const bottom = top + focusItem.height
            const cursorRoom = InputContext.cursorRectangle.bottom + Theme.rowHeight
            let lowest = focusItem instanceof TextEdit ? Math.min(bottom, cursorRoom) : bottom
            const group = keptInView
            if (group && group.visible) {
                // As much of it as fits below the top of the screen with the field.
                const groupBottom = group.mapToItem(null, 0, group.height).y
                lowest = Math.max(lowest, Math.min(groupBottom, top + y - 2 * Theme.gap))
            }
            Viewport.pan = Math.max(0, Math.min(lowest + Theme.gap - y, height))
        }
    }

    readonly property Item keptInView: (focusItem as TextBox)?.keepInView ?? null

    // A field that goes, or can no longer be typed into, takes the keyboard with it.
    readonly property bool typing: (focusItem instanceof TextInput || focusItem instanceof TextEdit)
                                   && focusItem.visible && focusItem.enabled
    // Later, since ending the typing moves the focus that this follows.
    onTypingChanged: Qt.callLater(endIdleTyping) // qmllint disable type

    function endIdleTyping() {
        if (!typing && active)
            endTyping()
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
        target: keyboard.focusItem instanceof TextInput || keyboard.focusItem instanceof TextEdit ? keyboard.focusItem : null

        function onYChanged() {
            keyboard.followField()
        }
    }
    // A line that shows or goes within the group moves what the finger is to reach.
    Connections {
        target: keyboard.keptInView

        function onHeightChanged() {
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
            keyboard.endTyping()
        }
    }
}
