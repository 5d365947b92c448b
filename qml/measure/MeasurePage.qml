import Quorvalette

Page {
    cached: true
}
