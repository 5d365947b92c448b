import QtQuick
import Quorvalette

// Body text. Given a width it elides; set wrapMode to let it wrap.
Text {
    color: Theme.text
    font: Theme.bodyFont
    textFormat: Text.PlainText
    elide: Text.ElideRight
    verticalAlignment: Text.AlignVCenter
}
