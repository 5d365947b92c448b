import QtQuick
import Quorvalette

// The thumbs are centred on their values, so they reach half their height beyond the track's ends.
RangeTrack {
    id: selector

    property string unit

    implicitWidth: 96

    Rectangle {
        objectName: "ContainerCanvas"
        anchors.horizontalCenter: parent.horizontalCenter
        width: 10
        height: parent.height
        radius: width / 2
        color: Theme.pressed

        Rectangle {
            objectName: "ActiveRectangle"
            y: selector.minThumbTop
            width: parent.width
            height: selector.maxThumbTop - y
            color: Theme.accent
        }
    }

    RangeThumb {
        objectName: "MinThumb"
        track: selector
        thumb: RangeTrack.MinThumb
        centre: selector.minThumbTop
        text: `${selector.rangeMin} ${selector.unit}`
    }
    RangeThumb {
        objectName: "MaxThumb"
        track: selector
        thumb: RangeTrack.MaxThumb
        centre: selector.maxThumbTop
        text: `${selector.rangeMax} ${selector.unit}`
    }
}
