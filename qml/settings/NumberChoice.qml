import Quorvalette

// One of a list of whole numbers. Bind `value` and answer `chosen`.
ComboBox {
    required property var values
    property int value

    signal chosen(int number)

    function fromTo(first: int, last: int): var {
        return Array.from({ length: last - first + 1 }, (_, step) => first + step)
    }

    implicitWidth: Theme.numberWidth
    model: values
    currentIndex: values.indexOf(value)
    displayText: value

    onActivated: index => chosen(values[index])
}
