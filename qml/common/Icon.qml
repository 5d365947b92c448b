import QtQuick
import Quorvalette

// A symbol of the icon font; its text is the symbol's name, such as "play_arrow".
Text {
    property int size: Theme.iconSize

    color: Theme.text
    font.family: Theme.iconFamily
    font.pixelSize: size
    textFormat: Text.PlainText
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
}
