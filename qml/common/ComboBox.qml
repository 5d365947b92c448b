pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Templates as T
import Quorvalette

// Bind `currentIndex` and answer `activated`.
T.ComboBox {
    id: box

    readonly property string text: displayText

    // What to show for each choice, where the model's own text is a code.
    property list<string> names

    // The open list, for sections and the like.
    readonly property alias list: list

    implicitWidth: Theme.fieldWidth
    implicitHeight: Theme.touchSize
    leftPadding: Theme.gap
    rightPadding: Theme.touchSize
    focusPolicy: Qt.NoFocus
    hoverEnabled: false
    opacity: enabled ? 1 : Theme.disabledOpacity

    background: FieldBackground {
        active: box.down
    }

    contentItem: Label {
        text: box.names[box.currentIndex] ?? box.displayText
    }

    indicator: Icon {
        x: box.width - width
        width: Theme.touchSize
        height: box.height
        text: "expand_more"
        color: Theme.accent
    }

    delegate: T.ItemDelegate {
        id: choice

        required property int index

        width: list.width
        height: Theme.rowHeight
        horizontalPadding: Theme.gap
        text: box.count > index ? box.textAt(index) : ""

        onReleased: Feedback.touched()

        background: RowBackground {
            down: choice.down
            selected: box.currentIndex === choice.index
        }
        contentItem: Label {
            text: box.names[choice.index] ?? choice.text
        }
    }

    popup: T.Popup {
        y: box.height
        width: box.width
        height: Math.min(list.contentHeight, 6.5 * Theme.rowHeight) + 2 * padding
        padding: Theme.smallGap
        margins: Theme.gap
        modal: true
        dim: false
        focus: true

        onAboutToShow: Feedback.touched()
        onOpened: list.positionViewAtIndex(box.currentIndex, ListView.Center)

        background: FieldBackground {}
        contentItem: List {
            id: list

            model: box.delegateModel
        }
    }
}
