import Quorvalette

// A number box whose text belongs to a controller.
NumberBox {
    required property NumberField field

    text: field.text

    onTextEdited: field.edit(text)
    onEditingFinished: field.finish()
}
