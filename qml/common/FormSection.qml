import QtQuick.Layouts
import Quorvalette

// The title of a group of rows.
Label {
    Layout.fillWidth: true
    Layout.topMargin: Theme.margin
    font: Theme.strongFont
    color: Theme.accent
}
