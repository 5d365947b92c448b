import QtQuick
import Quorvalette

// The Wi-Fi symbol: a pale fan whose arcs fill with the strength.
SignalStrengthState {
    id: symbol

    property int size: Theme.iconSize

    component Picture: Icon {
        required property SignalStrengthState owner
        required property int shownAt

        visible: owner.strength === shownAt
        size: owner.height
    }

    implicitWidth: size
    implicitHeight: size

    Icon {
        visible: symbol.strength >= SignalStrengthState.None
        text: "wifi"
        size: symbol.size
        opacity: 0.25
    }
    Picture { objectName: "None"; owner: symbol; shownAt: SignalStrengthState.None }
    Picture { objectName: "Low"; owner: symbol; shownAt: SignalStrengthState.Low; text: "wifi_1_bar" }
    Picture { objectName: "Medium"; owner: symbol; shownAt: SignalStrengthState.Medium; text: "wifi_2_bar" }
    Picture { objectName: "High"; owner: symbol; shownAt: SignalStrengthState.High; text: "wifi" }
}
