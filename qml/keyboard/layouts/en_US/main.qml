import Quorvalette

// The keyboard knows this one locale only; the letters follow the language of the screens.
TypingLayout {
    characters: qsTrId("KeyboardRows/Text").split(" ")
}
