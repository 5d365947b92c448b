import QtQuick
import QtQuick.Templates as T
import Quorvalette

// Shows whenever there is more to see. It only indicates: the finger moves the content itself.
T.ScrollIndicator {
    implicitWidth: 9
    implicitHeight: 9
    padding: 2
    minimumSize: 0.08
    visible: size < 1

    contentItem: Rectangle {
        radius: 3
        color: Theme.outline
    }
}
