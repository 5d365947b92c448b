import QtQuick
import QtQuick.Layouts
import Quorvalette

FormPage {
    id: page

    required property DiagnosticsController diagnostics

    title: qsTrId("Diagnostics/Text")
    titleName: "DiagnosticsHeader"
    onLoaded: diagnostics.startRefreshing()
    onUnloaded: diagnostics.stopRefreshing()

    FormRow {
        objectName: "Temperature"
        text: page.diagnostics.temperature
    }
    GpsReadings {
        visible: page.diagnostics.hasGps
        diagnostics: page.diagnostics
    }
    FormSection {
        objectName: "LightHeader"
        text: qsTrId("LightTest/Text")
    }
    RowLayout {
        spacing: 2 * Theme.margin

        SwitchRow {
            text: qsTrId("TopLamp/Text")
            switchName: "TopLampToggle"
            checked: page.diagnostics.topLamp
            onToggled: page.diagnostics.topLamp = checked
        }
        SwitchRow {
            visible: page.diagnostics.hasBottomLamp
            text: qsTrId("BottomLamp/Text")
            switchName: "BottomLampToggle"
            checked: page.diagnostics.bottomLamp
            onToggled: page.diagnostics.bottomLamp = checked
        }
    }
    FormRow {
        objectName: "AudioPanel"
        textName: "AudioHeader"
        text: qsTrId("AudioHeader/Text")

        Button {
            objectName: "AudioButton"
            visible: !page.diagnostics.soundPlaying
            symbol: "play_arrow"
            text: qsTrId("PlaySound/Text")
            onClicked: page.diagnostics.playSound()
        }
        Button {
            objectName: "StopAudioButton"
            visible: page.diagnostics.soundPlaying
            symbol: "stop"
            text: qsTrId("StopSound/Text")
            onClicked: page.diagnostics.stopSound()
        }
    }
    ResetButtons {
        diagnostics: page.diagnostics
    }
}
