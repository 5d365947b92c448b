import QtQuick
import QtQuick.Templates as T
import Quorvalette

// Several lines of text; it grows with them.
T.TextArea {
    id: area

    implicitWidth: Theme.fieldWidth
    implicitHeight: Math.max(contentHeight, placeholder.visible ? placeholder.height : 0, Theme.touchSize)
                    + topPadding + bottomPadding
    padding: Theme.gap
    wrapMode: TextEdit.Wrap
    textFormat: TextEdit.PlainText
    font: Theme.bodyFont
    color: Theme.text
    selectionColor: Theme.accent
    selectedTextColor: Theme.textOnAccent
    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase

    background: FieldBackground {
        active: area.activeFocus
    }

    Label {
        id: placeholder

        x: area.leftPadding
        y: area.topPadding
        width: area.width - area.leftPadding - area.rightPadding
        visible: area.length === 0 && area.preeditText === ""
        text: area.placeholderText
        color: Theme.outline
        wrapMode: Text.Wrap
    }
}
