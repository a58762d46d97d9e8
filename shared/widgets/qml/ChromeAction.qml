import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// An action of the floating chrome: an icon with an optional label (beside it when `horizontal`,
// under it otherwise), tinted or solid while selected, with an unread badge on its top-right corner.
Item {
    id: root

    property string icon: ""
    property string label: ""
    property string tooltip: ""
    /// Off draws the button disabled; on, a press emits `activated`.
    property bool actionable: true

    signal activated()
    property bool selected: false
    property bool filled: false
    property var accent: null
    property bool compact: false
    property bool showLabel: false
    property bool horizontal: false
    property var iconColor: null
    property real minWidth: -1
    property int badgeCount: 0
    property string key: ""

    readonly property real buttonRadius: 16
    readonly property bool labelShown: showLabel && !compact && label !== ""
    readonly property real baseSize: UiKit.chromeActionBaseSize(compact, showLabel, horizontal)
    readonly property color accentColor: accent ? accent : Theme.fieldOverlayAccent
    readonly property bool solid: selected && filled && actionable
    readonly property color ink: !actionable ? Theme.withOpacity(Theme.chromeForeground, 0.34)
                                 : solid ? (Theme.dark ? Theme.onPrimary : "#091524") : Theme.chromeForeground
    readonly property color iconInk: !actionable || solid ? ink : (iconColor ? iconColor : ink)
    readonly property bool tooltipShown: hover.hovered && (tooltip !== "" || label !== "")
    readonly property string badgeText: UiKit.unreadBadgeLabel(badgeCount)

    objectName: key
    implicitWidth: Math.max(minWidth >= 0 ? minWidth : baseSize,
                            horizontal ? rowContent.implicitWidth + 2 * (labelShown ? 12 : 8)
                                       : Math.min(columnContent.implicitWidth + 2 * (labelShown ? 8 : 4), baseSize * 2))
    implicitHeight: horizontal ? 40 : baseSize
    Accessible.role: Accessible.Button
    Accessible.name: badgeCount > 0 ? Catalog.strings.commentsUnreadCount(badgeCount) : label

    HoverHandler { id: hover }
    // Not on a disabled layer: a tooltip over what covers it would promise a click it cannot take.
    ToolTip.visible: tooltipShown && enabled
    ToolTip.text: tooltip !== "" ? tooltip : label

    Rectangle {
        objectName: "chrome-action-background"
        anchors.fill: parent
        radius: root.buttonRadius
        visible: root.selected
        color: root.filled ? root.accentColor : Theme.withOpacity(root.accentColor, 0.16)
    }

    AbstractButton {
        id: button
        anchors.fill: parent
        enabled: root.actionable
        onClicked: root.activated()
        background: Rectangle {
            radius: root.buttonRadius
            color: button.down ? Theme.withOpacity(Theme.chromeForeground, 0.16)
                   : button.hovered ? Theme.withOpacity(Theme.chromeForeground, 0.08) : "transparent"
        }
    }

    Row {
        id: rowContent
        visible: root.horizontal
        anchors.centerIn: parent
        spacing: root.labelShown ? 6 : 0
        KitIcon { anchors.verticalCenter: parent.verticalCenter; width: 18; height: 18; size: 18; name: root.icon; color: root.iconInk }
        Text {
            objectName: "chrome-action-label"
            visible: root.labelShown
            anchors.verticalCenter: parent.verticalCenter
            text: root.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelMedium.size
            font.weight: 600
            lineHeight: 1.05
            wrapMode: Text.NoWrap
            color: root.ink
        }
    }

    Column {
        id: columnContent
        visible: !root.horizontal
        anchors.centerIn: parent
        scale: UiKit.fitScale(implicitWidth, root.width - 2 * (root.labelShown ? 8 : 4))
        KitIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.compact ? 18 : 20
            height: width
            size: width
            name: root.icon
            color: root.iconInk
        }
        Text {
            objectName: "chrome-action-label"
            visible: root.labelShown
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.label
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelSmall.size
            font.weight: 600
            font.letterSpacing: 0.2
            lineHeight: 1.05
            wrapMode: Text.NoWrap
            color: root.ink
        }
    }

    Rectangle {
        objectName: "chrome-action-badge"
        visible: root.badgeCount > 0
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: root.compact ? 1 : 2
        anchors.rightMargin: root.compact ? 1 : 2
        width: Math.max(height, badgeText.implicitWidth + 2 * (root.compact ? 4 : 5))
        height: badgeText.implicitHeight + 2 * (root.compact ? 1 : 2)
        radius: height / 2
        color: Theme.error
        Text {
            id: badgeText
            objectName: "chrome-action-badge-text"
            anchors.centerIn: parent
            text: root.badgeText
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: root.compact ? 9 : 10
            font.weight: 800
            lineHeight: 1.1
            color: Theme.onError
        }
    }
}
