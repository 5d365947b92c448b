pragma ComponentBehavior: Bound

import QtQuick
import Quorvalette

// The zero line of each group of bars: a band in the calculation's colour, with its title.
Item {
    id: line

    required property var bands
    required property real viewLeft
    required property real viewWidth

    Repeater {
        model: line.bands.length

        Rectangle {
            id: band

            required property int index
            readonly property var look: line.bands[index]

            // A group may be many screens wide, so its title stays in the part that can be seen.
            readonly property real seenCentre: (Math.max(line.viewLeft - x, 0)
                                                + Math.min(line.viewLeft + line.viewWidth - x, width)) / 2

            x: look?.left ?? 0
            width: look?.width ?? 0
            height: line.height
            color: look?.color ?? Theme.background
            // Out of sight, a band would still be gone through with every frame.
            visible: x < line.viewLeft + line.viewWidth && x + width > line.viewLeft

            Label {
                objectName: "CalcWords"
                x: Math.round(Math.max(0, Math.min(band.seenCentre - width / 2, band.width - width)))
                height: band.height
                text: band.look?.title ?? ""
                font: Theme.strongFont
                color: band.look?.titleColor ?? Theme.text
                style: Text.Outline
                styleColor: band.look?.outline ?? Theme.background
            }
        }
    }
}
