import QtQuick

// What a Frame shows. The frame fills each of its required properties with the controller of that
// type.
Item {
    // The frame keeps a cached page when it navigates away, and shows the same one again later.
    property bool cached: false

    signal loaded
    signal unloaded

    anchors.fill: parent
}
