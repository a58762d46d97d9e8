import QtQuick
import QtQuick.Templates as T
import Corvane.Theme

// A button's content: the icon (a kit icon by `icon.name`, else the picture of `icon.source`), or
// the turning ring while busy, then the label. Only the icon shows when `iconOnly` is set and the
// button has one. A busy button takes no press: the area over the whole button keeps its clicks.
Item {
    id: content

    required property T.AbstractButton button
    required property ButtonLook look
    property bool busy: false

    readonly property string iconName: button.icon.name
    readonly property bool hasSource: ("" + button.icon.source) !== ""
    readonly property bool hasIcon: iconName !== "" || hasSource
    readonly property bool showsGlyph: hasIcon || busy
    readonly property bool showsLabel: button.text !== "" && !(look.iconOnly && showsGlyph)
    readonly property color iconInk: button.enabled ? button.icon.color : look.ink
    readonly property real glyphWidth: showsGlyph ? button.icon.width : 0
    readonly property real gap: showsGlyph && showsLabel ? button.spacing : 0

    // From the label's own width, not the elided one, so the button sizes to its text.
    implicitWidth: glyphWidth + gap + (showsLabel ? label.implicitWidth : 0)
    implicitHeight: Math.max(showsGlyph ? button.icon.height : 0, showsLabel ? label.implicitHeight : 0)

    Row {
        id: row
        anchors.centerIn: parent
        spacing: content.gap
        Item {
            objectName: "button-glyph"
            visible: content.showsGlyph
            width: content.button.icon.width
            height: content.button.icon.height
            anchors.verticalCenter: parent.verticalCenter
            KitIcon {
                objectName: "button-icon"
                anchors.fill: parent
                visible: !content.busy && content.iconName !== ""
                size: content.button.icon.width
                name: content.iconName
                color: content.iconInk
            }
            Image {
                anchors.fill: parent
                visible: !content.busy && content.iconName === "" && content.hasSource
                source: content.button.icon.source
                sourceSize.width: content.button.icon.width
                sourceSize.height: content.button.icon.height
            }
            BusyRing {
                objectName: "button-busy"
                anchors.centerIn: parent
                width: Math.round(parent.width * 0.9)
                height: width
                visible: content.busy
                color: content.iconInk
            }
        }
        Text {
            id: label
            objectName: "button-label"
            visible: content.showsLabel
            anchors.verticalCenter: parent.verticalCenter
            width: Math.max(0, Math.min(implicitWidth, content.button.availableWidth - content.glyphWidth - content.gap))
            text: content.button.text
            textFormat: Text.PlainText
            font: content.button.font
            color: content.look.ink
            elide: Text.ElideRight
        }
    }

    // The background stands below the button, so the area that takes a busy button's presses is here.
    MouseArea {
        objectName: "button-busy-guard"
        anchors.fill: parent
        anchors.leftMargin: -content.button.leftPadding
        anchors.rightMargin: -content.button.rightPadding
        anchors.topMargin: -content.button.topPadding
        anchors.bottomMargin: -content.button.bottomPadding
        enabled: content.busy
        acceptedButtons: Qt.AllButtons
        hoverEnabled: content.busy
    }
}
