import QtQuick
import Quorvalette

// Bind `checked` and answer `toggled`. Its label is the FormRow around it.
Touchable {
    id: toggle

    implicitWidth: 72
    checkable: true
    verticalPadding: Theme.smallGap

    contentItem: Rectangle {
        radius: height / 2
        color: Theme.shaded(toggle.checked ? Theme.accent : Theme.panel, toggle.down)
        border.color: Theme.outline
        border.width: toggle.checked ? 0 : 2

        Rectangle {
            x: toggle.checked ? parent.width - width - y : y
            y: 5
            width: height
            height: parent.height - 2 * y
            radius: height / 2
            color: toggle.checked ? Theme.textOnAccent : Theme.outline
        }
    }
}
