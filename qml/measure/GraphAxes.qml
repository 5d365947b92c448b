pragma ComponentBehavior: Bound

import QtQuick
import Quorvalette

// The grid of the line graph, with the labels around it. A wavelength belongs to the middle of its
// slice of the graph, a value to the upper edge of its slice.
Item {
    id: axes

    required property var wavelengthLabels
    required property var valueLabels

    // The room that the value labels need to the left of the grid.
    readonly property real valueLabelRoom: {
        let widest = 0
        for (const label of valueLabels)
            widest = Math.max(widest, metrics.advanceWidth(label))
        return Math.ceil(widest) + 2 * Theme.smallGap
    }

    visible: height > Theme.touchSize

    Repeater {
        readonly property string text: axes.wavelengthLabels.join(", ")

        objectName: "XAxis"
        model: axes.wavelengthLabels.length

        Rectangle {
            id: column

            required property int index

            x: Math.round((index + 0.5) * axes.width / axes.wavelengthLabels.length - width / 2)
            width: 2
            height: axes.height
            color: Theme.wavelengthLine

            Caption {
                anchors { top: parent.bottom; topMargin: Theme.smallGap; horizontalCenter: parent.horizontalCenter }
                text: axes.wavelengthLabels[column.index]
                color: Theme.text
            }
        }
    }

    Repeater {
        readonly property string text: axes.valueLabels.join(", ")

        objectName: "YAxis1"
        model: axes.valueLabels.length

        Rectangle {
            id: row

            required property int index

            y: Math.round(index * axes.height / axes.valueLabels.length - height / 2)
            width: axes.width
            height: 2
            color: Theme.valueLine

            Caption {
                anchors { right: parent.left; rightMargin: Theme.smallGap; verticalCenter: parent.verticalCenter }
                text: axes.valueLabels[row.index] ?? ""
                color: Theme.text
            }
        }
    }

    FontMetrics {
        id: metrics

        font: Theme.captionFont
    }

    Rectangle {
        anchors { top: parent.bottom; left: parent.left; right: parent.right }
        height: 1
        color: Theme.outline
    }
}
