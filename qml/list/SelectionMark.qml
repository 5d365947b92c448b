import QtQuick
import Quorvalette

// A box that is ticked while its measurement is on the graphs.
IconButton {
    required property bool marked

    objectName: "SelectionMark"
    symbol: marked ? "check_box" : "check_box_outline_blank"
    ink: marked ? Theme.accent : Theme.outline
}
