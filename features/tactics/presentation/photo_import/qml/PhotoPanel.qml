import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit

// A review panel: a bordered card with an expandable header (icon, title, subtitle) over its
// children. Its automation key is the title, ":" and the initially-expanded flag; a change of
// either makes the caller build the panel anew, in that initial state.
Rectangle {
    id: panel
    property string title: ""
    property string subtitle: ""
    property string icon: "tune"
    property bool initiallyExpanded: true
    property bool expanded: initiallyExpanded
    default property alias content: body.data

    objectName: title + ":" + (initiallyExpanded ? "true" : "false")
    width: parent ? parent.width : 340
    height: header.height + (expanded ? body.implicitHeight + 14 : 0)
    radius: 12
    color: "transparent"
    border.width: 1
    border.color: Theme.outlineVariant
    clip: true

    Item {
        id: header
        width: parent.width
        height: Math.max(48, headerText.implicitHeight + 20)
        KitIcon { x: 14; anchors.verticalCenter: parent.verticalCenter; width: 21; height: 21; size: 21; name: panel.icon; color: Theme.onSurfaceVariant }
        Column {
            id: headerText
            x: 14 + 21 + 12
            width: parent.width - x - 44
            anchors.verticalCenter: parent.verticalCenter
            Label { width: parent.width; text: panel.title; textFormat: Text.PlainText; font.pixelSize: 14; font.bold: true; color: Theme.onSurface; elide: Text.ElideRight }
            Label { visible: panel.subtitle !== ""; width: parent.width; text: panel.subtitle; textFormat: Text.PlainText; font.pixelSize: 12; color: Theme.mutedText; elide: Text.ElideRight }
        }
        KitIcon { anchors.right: parent.right; anchors.rightMargin: 14; anchors.verticalCenter: parent.verticalCenter; width: 20; height: 20; size: 20; name: panel.expanded ? "expand-less" : "expand-more"; color: Theme.onSurfaceVariant }
        MouseArea { anchors.fill: parent; onClicked: panel.expanded = !panel.expanded }
    }
    Column {
        id: body
        visible: panel.expanded
        x: 14
        y: header.height
        width: parent.width - 28
        spacing: 0
    }
}
