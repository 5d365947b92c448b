import Quorvalette

Page {}
