import QtQuick
import Quorvalette

FormPage {
    id: page

    required property GeneralPageController controller
    required property TimeSettingsController clock

    title: qsTrId("GeneralHeader/Text")
    titleName: "GeneralHeader"

    onLoaded: clock.load()
    onUnloaded: {
        controller.unload()
        clock.unload()
    }

    FormRow {
        text: qsTrId("Language/Text")

        ComboBox {
            objectName: "LanguageSelection"
            model: page.controller.languages
            names: Array.from(page.controller.languages, code => qsTrId(`Language.${code}/Text`))
            currentIndex: page.controller.language
            onActivated: index => page.controller.language = index
        }
    }
    FormRow {
        text: qsTrId("Brightness/Text")

        Slider {
            objectName: "BrightnessSlider"
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: page.controller.brightness
            onMoved: page.controller.brightness = value
        }
    }
    FormRow {
        text: qsTrId("Volume/Text")

        Slider {
            objectName: "VolumeControl"
            to: 100
            stepSize: 1
            snapMode: Slider.SnapAlways
            value: page.controller.volume
            onMoved: page.controller.volume = value
        }
    }
    SwitchRow {
        visible: page.controller.hasCooler
        text: qsTrId("Cooler/Text")
        switchName: "TemperatureSwitch"
        checked: page.controller.coolerOn
        onToggled: page.controller.coolerOn = checked
    }
    FormRow {
        visible: page.controller.hasCooler
        text: qsTrId("Temperature/Text") + " (°C)"

        ComboBox {
            objectName: "TemperatureSelector"
            model: page.controller.setPoints
            currentIndex: page.controller.setPoint
            onActivated: index => page.controller.setPoint = index
        }
    }
    TimeRows {
        controller: page.clock
    }
}
