import QtQuick
import Quorvalette

// Turns for as long as it is visible.
Icon {
    id: ring

    text: "data_usage"
    size: 36
    color: Theme.accent

    RotationAnimation on rotation {
        running: ring.visible
        from: 0
        to: 360
        duration: 1000
        loops: Animation.Infinite
    }
}
