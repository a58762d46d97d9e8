import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// The language choices as option cards; a tap reports the entry's stored code, the selected one too.
Column {
    id: root

    property var options: []
    property string currentCode: "system"

    signal selectedCode(string code)

    objectName: "language-options"
    width: parent ? parent.width : 360
    spacing: 8

    Repeater {
        model: root.options
        // Each card reports its tap through this list's signal.
        onItemAdded: (index, item) => item.picked.connect(root.selectedCode)
        delegate: Rectangle {
            id: card
            required property var modelData
            signal picked(string code)
            readonly property bool selected: card.modelData.code === root.currentCode
            objectName: "language-option-" + card.modelData.code
            width: parent ? parent.width : 0
            height: Math.max(56, texts.implicitHeight + 20)
            radius: 12
            color: card.selected ? Theme.withOpacity(Theme.primary, 0.08)
                                 : Theme.withOpacity(Theme.surfaceContainerHighest, 0.55)
            border.width: card.selected ? 2 : 1
            border.color: card.selected ? Theme.accent : Theme.outline
            Behavior on color { ColorAnimation { duration: 200 } }

            Rectangle {
                id: mark
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: 44
                height: 44
                radius: 12
                color: card.selected ? Theme.withOpacity(Theme.primary, 0.12) : Theme.surface
                border.width: card.selected ? 1.6 : 1
                border.color: card.selected ? Theme.accent : Theme.outline
                Text {
                    anchors.centerIn: parent
                    text: card.modelData.badge
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 14
                    font.weight: Font.Black
                    font.letterSpacing: 0.4
                    color: card.selected ? Theme.primary : Theme.onSurface
                }
            }
            Column {
                id: texts
                anchors { left: mark.right; leftMargin: 12; right: check.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
                spacing: 2
                Text {
                    width: parent.width
                    text: card.modelData.title
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: 15
                    font.bold: true
                    color: card.selected ? Theme.primary : Theme.onSurface
                }
                Text {
                    width: parent.width
                    visible: card.modelData.subtitle !== ""
                    text: card.modelData.subtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
            }
            KitIcon {
                id: check
                objectName: "language-option-check"
                anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
                width: 22
                height: 22
                visible: card.selected
                name: "check"
                color: Theme.primary
            }
            AbstractButton {
                anchors.fill: parent
                Accessible.role: Accessible.Button
                Accessible.name: card.modelData.title
                onClicked: card.picked(card.modelData.code)
            }
        }
    }
}
