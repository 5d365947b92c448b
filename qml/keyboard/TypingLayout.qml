import QtQuick
import QtQuick.VirtualKeyboard
import QtQuick.VirtualKeyboard.Components

// Three rows of characters under the digits, which most tags and equations need.
KeyboardLayout {
    id: layout

    required property list<string> characters
    property bool symbols: false

    inputMode: InputEngine.InputMode.Latin
    keyWeight: 1

    KeyboardRow {
        CharacterKeys { characters: "1234567890" }
    }
    KeyboardRow {
        CharacterKeys { characters: layout.characters[0] }
    }
    KeyboardRow {
        CharacterKeys { characters: layout.characters[1] }
    }
    KeyboardRow {
        ShiftKey { weight: 1.5; visible: !layout.symbols }
        CharacterKeys { characters: layout.characters[2] }
        BackspaceKey { weight: 1.5 }
    }
    KeyboardRow {
        HideKeyboardKey { objectName: "HideKeyboardButton" }
        SymbolModeKey { objectName: "SymbolsKey"; weight: 1.5; displayText: layout.symbols ? "ABC" : "( + /" }
        CharacterKeys { characters: "-" }
        Key { weight: 3; text: " "; showPreview: false }
        CharacterKeys { characters: ",." }
        EnterKey { weight: 1.5 }
    }
}
