import QtQuick
import QtQuick.Layouts
import Quorvalette

// Text that wraps to the width of its layout.
Label {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
}
