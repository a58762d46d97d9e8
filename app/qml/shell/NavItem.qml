import QtQuick
import QtQuick.Controls
import Corvane.Theme

// One section of the side rail.
Item {
    id: item
    property var destination
    property bool selected: false
    property bool wide: false
    property bool phoneLandscape: false
    /// The short rail of a low window: every section still fits.
    property bool dense: false
    signal tapped()

    objectName: destination.identifier
    readonly property color ink: selected ? Theme.primary : Theme.onSurfaceVariant
    height: wide ? 60 : phoneLandscape ? 72 : dense ? 40 : 52

    Accessible.role: Accessible.Button
    Accessible.name: destination.label
    Accessible.selected: selected
    Accessible.onPressAction: item.tapped()

    Rectangle {
        anchors.fill: parent
        anchors.margins: 4
        radius: 10
        color: item.selected ? Theme.withOpacity(Theme.primary, 0.08)
               : hover.hovered ? Theme.withOpacity(Theme.inputFill, 0.55) : "transparent"
        border.width: item.selected ? 1 : 0
        border.color: Theme.focusOutline
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    HoverHandler { id: hover }
    TapHandler { onTapped: item.tapped() }

    Row {
        visible: item.wide
        anchors.verticalCenter: parent.verticalCenter
        x: 18
        width: parent.width - 28
        spacing: 12
        AppIcon { name: item.destination.icon; filled: item.selected; color: item.ink; anchors.verticalCenter: parent.verticalCenter }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 36
            text: item.destination.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            maximumLineCount: 1
            font.family: Theme.fontFamily
            font.pixelSize: Theme.bodyMedium.size
            font.weight: Font.Medium
            color: item.ink
        }
    }

    Column {
        visible: !item.wide && item.phoneLandscape
        anchors.centerIn: parent
        width: parent.width - 8
        spacing: 4
        AppIcon { name: item.destination.icon; filled: item.selected; color: item.ink; anchors.horizontalCenter: parent.horizontalCenter }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: item.destination.label
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            maximumLineCount: 2
            elide: Text.ElideRight
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelSmall.size
            font.weight: Font.Medium
            color: item.ink
        }
    }

    AppIcon {
        visible: !item.wide && !item.phoneLandscape
        anchors.centerIn: parent
        name: item.destination.icon
        filled: item.selected
        color: item.ink
    }

    ToolTip.visible: !item.wide && !item.phoneLandscape && hover.hovered
    ToolTip.text: item.destination.label
}
