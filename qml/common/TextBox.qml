import QtQuick
import QtQuick.Templates as T
import Quorvalette

// One line of text. Bind `text` and answer `textEdited`, `editingFinished` or `accepted`.
T.TextField {
    id: box

    // What has to stay in view with the box while the keyboard is up, such as the button that
    // sends what was typed.
    property Item keepInView: null

    implicitWidth: Theme.fieldWidth
    implicitHeight: Theme.touchSize
    leftPadding: Theme.gap
    rightPadding: Theme.gap
    verticalAlignment: TextInput.AlignVCenter
    font: Theme.bodyFont
    color: Theme.text
    selectionColor: Theme.accent
    selectedTextColor: Theme.textOnAccent
    opacity: enabled ? 1 : Theme.disabledOpacity
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase | Qt.ImhNoTextHandles

    onAccepted: Viewport.hideKeyboard()

    background: FieldBackground {
        active: box.activeFocus
    }

    Label {
        x: box.leftPadding
        width: box.width - box.leftPadding - box.rightPadding
        height: box.height
        visible: box.length === 0 && box.preeditText === ""
        text: box.placeholderText
        color: Theme.outline
    }
}
