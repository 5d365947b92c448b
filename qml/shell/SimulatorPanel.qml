pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvalette

// Stands beside the instrument's screen and does what hands would.
Rectangle {
    id: panel

    required property SimulatorPanelController controller

    implicitWidth: Theme.simulatorWidth
    color: Theme.warningTint

    Rectangle {
        width: Theme.smallGap
        height: panel.height
        color: Theme.text
    }

    ColumnLayout {
        anchors { fill: parent; margins: Theme.gap; leftMargin: Theme.margin }
        spacing: 0

        Heading {
            text: qsTrId("SimulatorHeader/Text")
        }
        FormSection {
            text: qsTrId("SimulatorSample/Text")
        }
        Column {
            objectName: "SimulatorSamples"

            Repeater {
                model: panel.controller.samples

                RadioButton {
                    required property string modelData

                    text: qsTrId("Simulator." + modelData + "/Text")
                    checked: panel.controller.sample === modelData
                    onClicked: panel.controller.sample = modelData
                }
            }
        }
        FormSection {
            text: qsTrId("SimulatorPlugs/Text")
        }
        CheckBox {
            objectName: "SimulatorSpectrometer"
            text: qsTrId("SimulatorSpectrometer/Text")
            checked: panel.controller.spectrometer
            onToggled: panel.controller.spectrometer = checked
        }
        CheckBox {
            objectName: "SimulatorDrive"
            text: qsTrId("SimulatorDrive/Text")
            checked: panel.controller.drive
            onToggled: panel.controller.drive = checked
        }
        Item {
            Layout.fillHeight: true
        }
        Button {
            objectName: "SimulatorPower"
            Layout.fillWidth: true
            symbol: "power_settings_new"
            text: qsTrId("SimulatorPower/Text")
            onClicked: panel.controller.pressPowerButton()
        }
    }
}
