import Quorvalette

// Checking one clears its siblings.
CheckBox {
    autoExclusive: true
    symbol: checked ? "radio_button_checked" : "radio_button_unchecked"
}
