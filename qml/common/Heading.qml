import Quorvalette

Label {
    font: Theme.headingFont
}
