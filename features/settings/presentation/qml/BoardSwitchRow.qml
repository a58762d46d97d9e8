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
    /// The track of a switched-on row; dark panels pass a colour that shows on them.
    property color accent: Theme.primary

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
        indicator: Rectangle {
            implicitWidth: 52
            implicitHeight: 32
            x: toggle.leftPadding
            y: toggle.topPadding + (toggle.availableHeight - height) / 2
            radius: height / 2
            color: toggle.checked ? row.accent : Theme.withOpacity(row.muted, 0.5)
            opacity: toggle.enabled ? 1 : 0.5
            Rectangle {
                width: 24
                height: 24
                radius: 12
                y: 4
                x: toggle.checked ? parent.width - width - 4 : 4
                color: "#ffffff"
            }
        }
        onToggled: {
            const next = toggle.checked
            // The model decides; the shown state follows the stored value again.
            toggle.checked = Qt.binding(() => row.checked)
            row.toggled(next)
        }
    }
}
