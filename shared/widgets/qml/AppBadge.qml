import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A small status pill, 18 high, with its label in upper case: filled, tonal (14 % fill) or outlined
// (a 70 % border and no fill). It never grows beyond the width it is given; the text ellipsizes, or
// with `shrinks` its letters get smaller (down to 8 px) so the whole word still shows.
Item {
    id: root

    property string label: ""
    property color color: Theme.primary
    property string icon: ""
    /// "filled", "tonal" or "outlined".
    property string variant: "filled"
    property bool elevated: false
    /// On: a label wider than the badge's width gets smaller letters instead of an ellipsis.
    property bool shrinks: false

    readonly property color ink: variant === "filled" ? Theme.inkOnFill(color) : color
    readonly property real leftInset: icon !== "" ? 6 : 7

    objectName: "app-badge"
    implicitWidth: leftInset + 7 + (icon !== "" ? 16 : 0) + text.implicitWidth
    implicitHeight: 18
    height: 18

    SoftShadow {
        objectName: "badge-shadow"
        visible: root.elevated
        width: pill.width
        height: pill.height
        radius: 9
        blur: 6
        offsetY: 1
        color: Qt.rgba(0, 0, 0, 0.28)
    }

    Rectangle {
        id: pill
        objectName: "badge-pill"
        width: Math.min(root.width, root.implicitWidth)
        height: 18
        radius: 9
        color: root.variant === "filled" ? root.color
               : root.variant === "tonal" ? Theme.withOpacity(root.color, 0.14) : "transparent"
        border.width: root.variant === "outlined" ? 1 : 0
        border.color: Theme.withOpacity(root.color, 0.7)
        clip: true

        Row {
            id: content
            x: root.leftInset
            width: pill.width - root.leftInset - 7
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.icon !== "" ? 4 : 0
            KitIcon {
                visible: root.icon !== ""
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? 12 : 0
                height: 12
                size: 12
                name: root.icon
                color: root.ink
            }
            Text {
                id: text
                objectName: "badge-label"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(implicitWidth, content.width - (root.icon !== "" ? 16 : 0))
                text: root.label.toUpperCase()
                textFormat: Text.PlainText
                font.family: Theme.fontFamily
                font.pixelSize: Theme.labelSmall.size
                font.weight: 700
                font.letterSpacing: 0.4
                lineHeight: 1.0
                maximumLineCount: 1
                fontSizeMode: root.shrinks ? Text.HorizontalFit : Text.FixedSize
                minimumPixelSize: 8
                elide: Text.ElideRight
                color: root.ink
            }
        }
    }
}
