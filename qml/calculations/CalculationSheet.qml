import QtQuick
import QtQuick.Layouts
import QtQuick.Templates as T
import Quorvalette

// What both editors show. It takes the whole screen, so that its buttons, the title and the
// equation with its message all stay above the keyboard.
T.Popup {
    id: sheet

    required property CalculationForm form
    required property CustomColorPickerController swatches

    property alias tools: toolRow.data
    readonly property alias heading: heading
    readonly property alias exitButton: exitButton
    readonly property alias saveButton: saveButton
    readonly property alias fields: fields

    parent: T.Overlay.overlay
    y: -Viewport.pan
    width: Theme.screenWidth
    height: Theme.screenHeight
    horizontalPadding: Theme.margin
    verticalPadding: Theme.gap
    visible: form.isOpen
    modal: true
    focus: true
    closePolicy: T.Popup.NoAutoClose

    background: Rectangle {
        color: Theme.background
    }

    contentItem: ColumnLayout {
        spacing: Theme.gap

        RowLayout {
            spacing: Theme.gap

            Heading {
                id: heading

                Layout.fillWidth: true
            }
            Row {
                id: toolRow
            }
            Button {
                id: exitButton

                text: qsTrId("Exit/Text")
                onClicked: sheet.form.close()
            }
            Button {
                id: saveButton

                enabled: sheet.form.canSave
                primary: true
                text: qsTrId("Save/Text")
                onClicked: sheet.form.save()
            }
        }
        ScrollColumn {
            Layout.fillWidth: true
            Layout.fillHeight: true

            CalculationFields {
                id: fields

                form: sheet.form
                onColorWanted: selector => colorFlyout.choose(selector)
            }
        }
    }

    ColorFlyout {
        id: colorFlyout

        form: sheet.form
        swatches: sheet.swatches
    }
}
