import QtQuick.Layouts
import Quorvalette

BarButton {
    id: button

    required property MeasurementFilter filter

    objectName: "FilterButton"
    symbol: "filter_alt"
    text: qsTrId("BarFilter/Text")
    onClicked: flyout.showAt(button)

    Flyout {
        id: flyout

        objectName: "FilterFlyout"
        title: qsTrId("FilterBy/Text")
        onOpened: box.forceActiveFocus()

        RowLayout {
            spacing: Theme.gap

            TextBox {
                id: box

                objectName: "FilterTextBox"
                Layout.fillWidth: true
                text: button.filter.text
                onTextChanged: button.filter.text = text
            }
            ProgressRing {
                objectName: "FilteringRing"
                visible: button.filter.filtering
            }
        }
        Paragraph {
            text: qsTrId("FilterHint/Text")
            color: Theme.secondaryText
        }
    }
}
