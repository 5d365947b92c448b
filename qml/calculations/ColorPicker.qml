import QtQuick
import QtQuick.Layouts
import Quorvalette

// Any colour by touch: a swatch to begin with, and three sliders to tune it. Bind `color` and
// answer `picked`.
RowLayout {
    id: picker

    required property color color
    required property CustomColorPickerController swatches

    signal picked(color color)

    function mix() {
        picked(Qt.hsva(hue.value, saturation.value, brightness.value, 1))
    }

    spacing: Theme.margin

    CustomColorPicker {
        controller: picker.swatches
    }

    ColumnLayout {
        spacing: 2

        Swatch {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.bottomMargin: Theme.gap
            color: picker.color
        }
        Caption { text: qsTrId("Hue/Text") }
        Slider {
            id: hue

            objectName: "HueSlider"
            Layout.fillWidth: true
            // A full turn would be red again, and the handle would jump back.
            to: 0.999
            value: picker.color.hsvHue
            onMoved: picker.mix()
        }
        Caption { text: qsTrId("ColorSaturation/Text") }
        Slider {
            id: saturation

            Layout.fillWidth: true
            value: picker.color.hsvSaturation
            onMoved: picker.mix()
        }
        Caption { text: qsTrId("Brightness/Text") }
        Slider {
            id: brightness

            Layout.fillWidth: true
            value: picker.color.hsvValue
            onMoved: picker.mix()
        }
    }

    Connections {
        target: picker.swatches
        enabled: picker.visible

        function onColorChanged(color: color) {
            picker.picked(color)
        }
    }
}
