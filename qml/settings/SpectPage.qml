import QtQuick.Layouts
import Quorvalette

FormPage {
    id: page

    required property SpectPageController controller

    objectName: "SpectrometerPage"
    title: qsTrId("SpectrometerOptions/Text")
    titleName: "SpectrometerOptions"

    onLoaded: controller.load()
    onUnloaded: controller.unload()

    ExposureRows {
        controller: page.controller
    }
    SwitchRow {
        text: qsTrId("AutoSaveMeasurements/Text")
        hint: qsTrId("AutoSaveDescription/Text")
        switchName: "AutoSaveModeSwitch"
        checked: page.controller.autoSaveMode
        onToggled: page.controller.autoSaveMode = checked
    }
    FieldRow {
        objectName: "HowManyPanel"
        textName: "HowManyTextBlock"
        text: qsTrId("HowMany/Text")
        boxName: "HowManyInputTextBlock"
        field: page.controller.howMany
    }
    FieldRow {
        objectName: "TimeBetweenPanel"
        textName: "TimeBetweenTextBlock"
        text: qsTrId("TimeBetween/Text")
        boxName: "TimeBetweenInputTextBlock"
        field: page.controller.timeBetween
        unit: "ms"
    }
    SwitchRow {
        text: qsTrId("PromptForTag/Text")
        switchName: "PromptForTagSwitch"
        checked: page.controller.promptForTag
        onToggled: page.controller.promptForTag = checked
    }
    FormSection {
        objectName: "SpectrometerSpecHeader"
        text: qsTrId("SpecificationsHeader/Text")
    }
    Paragraph {
        objectName: "SpectrometerSpecifications"
        Layout.topMargin: Theme.smallGap
        Layout.bottomMargin: Theme.margin
        text: qsTrId("Specifications/Text")
    }
}
