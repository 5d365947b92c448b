import QtQuick
import Quorvalette

Flyout {
    id: flyout

    required property CalculationForm form
    required property CustomColorPickerController swatches

    function choose(selector: int) {
        title = selector === CalculationForm.Bar ? qsTrId("BarColor/Text") : qsTrId("TitleColor/Text")
        form.chooseColor(selector)
        open()
    }

    objectName: "myColorPickerFlyout"
    x: (Theme.screenWidth - width) / 2
    y: Math.round((Theme.screenHeight - height) / 2)
    width: Theme.colorPickerWidth

    onClosed: form.cancelColor()

    ColorPicker {
        objectName: "myColorPicker"
        color: flyout.form.pickedColor
        swatches: flyout.swatches
        onPicked: color => flyout.form.pickedColor = color
    }

    buttons: [
        Button {
            objectName: "CancelColorButton"
            text: qsTrId("Cancel/Text")
            onClicked: flyout.close()
        },
        Button {
            objectName: "ConfirmColorButton"
            primary: true
            text: qsTrId("Confirm/Text")
            onClicked: { flyout.form.confirmColor(); flyout.close() }
        }
    ]
}
