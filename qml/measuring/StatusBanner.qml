import QtQuick
import QtQuick.Layouts
import Quorvalette

// Says why a measurement does not come, or was not kept. A tap takes the latter away.
Touchable {
    id: banner

    required property StatusText status
    readonly property color ink: status.loss ? Theme.textOnAccent : Theme.text

    objectName: "StatusText"
    visible: status.key !== ""
    text: visible ? qsTrId(status.key) + (status.detail ? " " + qsTrId(status.detail) : "") : ""
    horizontalPadding: Theme.margin

    onClicked: status.dismiss()

    background: Rectangle {
        radius: Theme.radius
        color: banner.status.loss ? Theme.shaded(Theme.critical, banner.down) : Theme.warningTint
        border.color: Theme.warning
        border.width: banner.status.loss ? 0 : 2
    }

    contentItem: RowLayout {
        spacing: Theme.gap

        Icon {
            text: banner.status.loss ? "error" : "hourglass_top"
            color: banner.ink
        }
        Label {
            Layout.fillWidth: true
            text: banner.text
            wrapMode: Text.Wrap
            font: Theme.strongFont
            color: banner.ink
        }
        Icon {
            visible: banner.status.loss
            text: "close"
            color: banner.ink
        }
    }
}
