import QtQuick
import QtQuick.Controls
import Corvane.Theme

// A switch with its title and a hint line under it; reports each flip, shows `checked` otherwise.
Item {
    id: row

    property string key: ""
    property string title: ""
    property string hint: ""
    property bool checked: false
    property color ink: Theme.onSurface
    property color muted: Theme.mutedText

    signal toggled(bool on)

    objectName: key
    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight) + 12
    width: parent ? parent.width : 320

    Column {
        id: texts
        anchors { left: parent.left; right: toggle.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2
        Text {
            width: parent.width
            text: row.title
            textFormat: Text.PlainText
            font: Theme.bodyLarge.font
            color: row.ink
            elide: Text.ElideRight
        }
        Text {
            width: parent.width
            visible: row.hint !== ""
            text: row.hint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall.font
            color: row.muted
        }
    }

    Switch {
        id: toggle
        objectName: row.key + "-toggle"
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        checked: row.checked
        onToggled: {
            const next = toggle.checked
            // The model decides; the shown state follows the stored value again.
            toggle.checked = Qt.binding(() => row.checked)
            row.toggled(next)
        }
    }
}
