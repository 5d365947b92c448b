pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Quorvalette

// The catalogue, under the headings of its categories.
ComboBox {
    id: box

    required property NewCalculationEditor editor

    objectName: "CalculationSelection"
    width: Theme.catalogueWidth
    visible: count > 0
    model: editor.templates
    textRole: "title"
    displayText: currentIndex < 0 ? qsTrId("Template/Text") : currentText

    onActivated: index => editor.chooseTemplate(index)

    delegate: ListRow {
        id: row

        required property int index
        required property var modelData
        readonly property bool opensGroup: modelData.opensGroup

        implicitHeight: Theme.rowHeight + topPadding
        topPadding: opensGroup ? Theme.iconSize : 0
        text: modelData.title
        selected: box.currentIndex === index

        Caption {
            Layout.maximumWidth: 0.72 * row.width
            text: row.modelData.description
            maximumLineCount: 1
        }

        children: Rectangle {
            width: row.width
            height: row.topPadding
            visible: row.opensGroup
            color: Theme.panel

            Caption {
                anchors { fill: parent; leftMargin: Theme.margin }
                text: qsTrId(row.modelData.category ? `Category.${row.modelData.category}/Text` : "OwnCalculations/Text")
            }
        }
    }

    Connections {
        target: box.editor

        function onTemplatesChanged() {
            box.currentIndex = -1
        }
    }
}
