pragma Singleton
import QtQuick
import Quorvalette

// What the on-screen keyboard leaves of the screen. The keyboard writes it; pages and popups follow.
QtObject {
    property real freeHeight: Theme.screenHeight

    // How far everything is pushed up so that the focused field shows.
    property real pan: 0

    signal hideKeyboard

    // The y nearest to `wanted` at which a popup of this height stays clear of the keyboard.
    function place(wanted: real, height: real): real {
        return Math.round(Math.max(Theme.gap, Math.min(wanted, freeHeight - height - Theme.gap)) - pan)
    }
}
