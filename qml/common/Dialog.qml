import QtQuick.Templates as T
import Quorvalette

// Stands in the middle and stays until it is answered. Bind `visible`, or call open() and close().
Sheet {
    x: Math.round((Theme.screenWidth - width) / 2)
    y: Viewport.place((Viewport.freeHeight - height) / 2, height)
    width: Theme.dialogWidth
    closePolicy: T.Popup.NoAutoClose
}
