import Quorvalette

// A setting that is one number.
FormRow {
    property alias field: box.field
    property alias boxName: box.objectName
    property alias unit: box.unit

    FieldBox {
        id: box
    }
}
