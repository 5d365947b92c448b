import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Settings
import Quorvalette

// Rises for a focused text field, and pushes the screen up as far as that field needs.
InputPanel {
    id: keyboard

    required property string language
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
            const corner = focusItem.mapToItem(null, 0, focusItem.height)
            const cursorRoom = InputContext.cursorRectangle.bottom + Theme.rowHeight
            const lowest = focusItem instanceof TextEdit ? Math.min(corner.y, cursorRoom) : corner.y
            const edge = corner.x < hideButton.width ? y - hideButton.height : y
            Viewport.pan = Math.max(0, Math.min(lowest + Theme.gap - edge, height))
        }
    }

    objectName: "OnScreenKeyboard"
    y: Theme.screenHeight - height
    z: Theme.abovePopups
    width: Theme.screenWidth
    visible: active

    onActiveChanged: followField()
    onFocusItemChanged: followField()

    Component.onCompleted: {
        VirtualKeyboardSettings.activeLocales = ["en_US", "es_MX"]
        // Tags and formulas are not words of any dictionary.
        VirtualKeyboardSettings.defaultInputMethodDisabled = true
    }

    // The letter layout has no key of its own for this.
    IconButton {
        id: hideButton

        objectName: "HideKeyboardButton"
        y: -height
        width: Theme.barWidth
        symbol: "keyboard_hide"
        ink: Theme.textOnAccent

        background: Rectangle {
            color: Theme.shaded(Theme.secondaryText, hideButton.down)
        }
    }

    Binding {
        target: VirtualKeyboardSettings
        property: "locale"
        value: keyboard.language === "es-419" ? "es_MX" : "en_US"
    }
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
