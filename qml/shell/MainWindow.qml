import QtQuick
import Quorvalette

Window {
    id: window

    required property MainWindowController controller

    width: Theme.screenWidth
    height: Theme.screenHeight
    visible: true
    title: "Quorvalette"
    color: Theme.background

    onClosing: close => {
        close.accepted = false
        controller.closeRequested()
    }

    Frame {
        objectName: "RootFrame"
        y: -Viewport.pan
        width: Theme.screenWidth
        height: Theme.screenHeight
        focus: true
        page: "Quorvalette.MainPage"
    }

    OnScreenKeyboard {
        language: window.controller.language
    }

    Connections {
        target: Feedback

        function onTouched() {
            window.controller.touched()
        }
    }
}
