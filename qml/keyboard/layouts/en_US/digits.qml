import QtQuick
import QtQuick.Layouts
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components
import Quorvalette

// Number boxes take whole numbers only.
KeyboardLayout {
    inputMode: InputEngine.InputMode.Numeric
    keyWeight: 1

    KeyboardRow {
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: Theme.screenWidth / 2

        KeyboardColumn {
            Layout.preferredWidth: 3

            KeyboardRow {
                CharacterKeys { characters: "789" }
            }
            KeyboardRow {
                CharacterKeys { characters: "456" }
            }
            KeyboardRow {
                CharacterKeys { characters: "123" }
            }
            KeyboardRow {
                HideKeyboardKey { objectName: "HideKeyboardButton" }
                CharacterKeys { characters: "0" }
                BackspaceKey {}
            }
        }
        EnterKey {}
    }
}
