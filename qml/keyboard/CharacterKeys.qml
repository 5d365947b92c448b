pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.VirtualKeyboard.Components

// One key for each character. Holding a vowel offers its accents.
Repeater {
    id: keys

    required property string characters
    readonly property var accents: ({ a: "aá", e: "eé", i: "ií", o: "oó", u: "uúü" })

    model: characters.split("")

    Key {
        required property string modelData

        weight: 1
        text: modelData
        alternativeKeys: keys.accents[modelData] ?? []
    }
}
