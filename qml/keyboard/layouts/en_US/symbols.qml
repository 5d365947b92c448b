import Quorvalette

// With the bottom row, these are all the signs that a Wi-Fi password can hold.
TypingLayout {
    characters: ["()+*/=<>^%", "#_:;!?@&$|", "'\"`~\\[]{}"]
    symbols: true
}
