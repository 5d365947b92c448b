import QtQuick
import Quorvalette

Window {
    id: window

    required property MainWindowController controller

    // Null on the real board.
    property SimulatorPanelController simulator

    width: Theme.screenWidth + panel.width
    height: Theme.screenHeight
    title: simulator ? qsTrId("SimulatedTitle/Text") : "Quorvalette"
    color: Theme.background

    Component.onCompleted: {
        if (simulator) {
            panel.setSource("SimulatorPanel.qml", { controller: simulator })
            show()
        } else {
            showFullScreen()
        }
    }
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
        onKeyClicked: window.controller.touched()
    }

    Loader {
        id: panel

        x: Theme.screenWidth
        z: Theme.abovePopups
        height: Theme.screenHeight
    }

    Connections {
        target: Feedback

        function onTouched() {
            window.controller.touched()
        }
    }
}
