import Quorvalette

Label {
    color: Theme.secondaryText
    font: Theme.captionFont
}
