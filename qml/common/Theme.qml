pragma Singleton
import QtQuick

// Every colour, size and font. The screen is read in sunlight and touched with gloves.
QtObject {
    readonly property color background: "#ffffff"
    readonly property color panel: "#edf1f4"
    readonly property color pressed: "#c9d8e2"
    readonly property color divider: "#d3dbe1"
    readonly property color outline: "#6b7a86"
    readonly property color scrim: "#80101c26"
    readonly property color clear: "transparent"

    readonly property color text: "#101c26"
    readonly property color secondaryText: "#485865"
    readonly property color textOnAccent: "#ffffff"

    readonly property color accent: "#075985"
    readonly property color accentTint: "#dcedf8"
    readonly property color ok: "#15753a"
    readonly property color nearlyOk: "#5f7a00"
    readonly property color warning: "#a85400"
    readonly property color warningTint: "#fff0d6"
    readonly property color critical: "#b91c1c"

    // Opaque, as it looks on the background: the software renderer fills a tall translucent
    // line on several threads, which costs more than the line each time the live curve moves.
    readonly property color wavelengthLine: Qt.tint(background, "#14000000")
    readonly property color valueLine: "#0f000000"
    readonly property color splitter: "gray"
    readonly property color splitterHeld: "deepskyblue"

    readonly property real disabledOpacity: 0.5

    readonly property int screenWidth: 1024
    readonly property int screenHeight: 600
    readonly property int barWidth: 75
    readonly property int stripHeight: 25

    // The z of the layer that holds all popups is 1000001.
    readonly property int abovePopups: 1000002

    readonly property int touchSize: 48
    readonly property int rowHeight: 64
    readonly property int fieldWidth: 260
    readonly property int iconSize: 28
    readonly property int radius: 8
    readonly property int smallGap: 6
    readonly property int gap: 12
    readonly property int margin: 20

    // The widths of popups, narrowest first.
    readonly property int flyoutWidth: 380
    readonly property int noticeWidth: 400
    readonly property int confirmationWidth: 480
    readonly property int catalogueWidth: 500
    readonly property int dialogWidth: 520
    readonly property int dateTimeWidth: 678
    readonly property int colorPickerWidth: 760

    // Columns and boxes.
    readonly property int menuWidth: 230
    readonly property int dateColumnWidth: 240
    readonly property int modeColumnWidth: 140
    readonly property int numberWidth: 160
    readonly property int twoDigitWidth: 116
    readonly property int shortNumberWidth: 110
    readonly property int swipeActionWidth: 110
    readonly property int simulatorWidth: 220

    // The room that the line graph leaves for its value labels on the left and its wavelengths below.
    readonly property int valueAxisWidth: 70
    readonly property int wavelengthAxisHeight: 28

    readonly property string iconFamily: "Material Icons"
    readonly property font captionFont: Qt.font({ family: "Inter", pixelSize: 14, weight: Font.Medium })
    readonly property font bodyFont: Qt.font({ family: "Inter", pixelSize: 18 })
    readonly property font strongFont: Qt.font({ family: "Inter", pixelSize: 18, weight: Font.DemiBold })
    readonly property font headingFont: Qt.font({ family: "Inter", pixelSize: 24, weight: Font.DemiBold })

    // The shade of a filled control while a finger is on it.
    function shaded(fill: color, down: bool): color {
        return down ? Qt.darker(fill, 1.4) : fill
    }
}
