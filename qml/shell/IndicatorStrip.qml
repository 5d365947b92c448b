import QtQuick
import QtQuick.Layouts
import Quorvalette

Rectangle {
    id: strip

    required property string mode
    required property Battery battery
    required property Cooler cooler
    required property GPS gps
    required property WifiIndicator wifi
    required property IdentityFaults identityFaults

    height: Theme.stripHeight
    color: Theme.panel

    Caption {
        objectName: "CurrentMode"
        x: Theme.gap
        height: strip.height
        text: strip.mode === "" ? "" : qsTrId("Mode" + strip.mode + "/Text")
        color: Theme.text
    }

    RowLayout {
        objectName: "IndicatorsPanel"
        anchors { right: parent.right; rightMargin: Theme.gap; verticalCenter: parent.verticalCenter }
        spacing: Theme.margin

        // The board's own files are there but could not be read: the program runs on a guess.
        Repeater {
            model: strip.identityFaults.keys

            Label {
                required property string modelData
                required property int index

                objectName: "IdentityFault" + index
                text: qsTrId(modelData)
                font: Theme.strongFont
                color: Theme.critical
                leftPadding: fault.width + 4

                Icon {
                    id: fault

                    height: parent.height
                    text: "error"
                    color: Theme.critical
                    size: 20
                }
            }
        }

        Label {
            objectName: "CurrentTempIndicator"
            visible: text !== ""
            text: strip.cooler.text
            font: Theme.strongFont
            color: {
                switch (strip.cooler.status) {
                case Cooler.AtSetPoint: return Theme.ok
                case Cooler.NearSetPoint: return Theme.nearlyOk
                case Cooler.OffSetPoint: return Theme.critical
                default: return Theme.text
                }
            }
        }

        Label {
            objectName: "GPSIndicator"
            visible: strip.gps.located
            text: "GPS"
            font: Theme.captionFont
            leftPadding: pin.width + 2

            Icon {
                id: pin

                height: parent.height
                text: "location_on"
                size: 20
            }
        }

        SignalStrength {
            objectName: "WifiStrength"
            visible: strip.wifi.connected
            strength: strip.wifi.strength
            size: 22
        }

        BatteryIndicator {
            visible: strip.battery.known
            value: strip.battery.step
        }
    }
}
