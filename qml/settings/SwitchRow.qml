import Quorvalette

// A setting that is on or off. Bind `checked` and answer `toggled`.
FormRow {
    id: row

    property alias checked: toggle.checked
    property alias switchName: toggle.objectName

    signal toggled

    Switch {
        id: toggle

        onToggled: row.toggled()
    }
}
