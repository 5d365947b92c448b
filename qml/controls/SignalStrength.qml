import QtQuick
import Quorvalette

// The Wi-Fi symbol: a pale fan whose arcs fill with the strength.
SignalStrengthState {
    id: symbol

    property int size: Theme.iconSize

    component Picture: Icon {
        id: picture

        required property SignalStrengthState owner
        required property int shownAt
        property alias textPart: textPart.objectName

        visible: owner.shownState === shownAt
        size: owner.height

        Caption {
            id: textPart

            anchors { right: parent.left; bottom: parent.bottom }
            visible: picture.owner.showsText
            text: "!"
        }
    }

    implicitWidth: size
    implicitHeight: size

    Icon {
        visible: symbol.shownState >= SignalStrengthState.None && symbol.shownState <= SignalStrengthState.High
        text: "wifi"
        size: symbol.size
        opacity: 0.25
    }
    Picture { objectName: "None"; textPart: "NonePublic"; owner: symbol; shownAt: SignalStrengthState.None }
    Picture { objectName: "Low"; textPart: "LowPublic"; owner: symbol; shownAt: SignalStrengthState.Low; text: "wifi_1_bar" }
    Picture { objectName: "Medium"; textPart: "MediumPublic"; owner: symbol; shownAt: SignalStrengthState.Medium; text: "wifi_2_bar" }
    Picture { objectName: "High"; textPart: "HighPublic"; owner: symbol; shownAt: SignalStrengthState.High; text: "wifi" }
}
