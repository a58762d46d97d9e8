import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The card naming the tactic on show: play type, category badge, title and page. Three looks:
// `framed` (the presentation), `inline` (no glass of its own) and the plain glass card; what shows
// depends on the width the card gets.
Item {
    id: root

    property string type: "attack"
    property string badge: ""
    property string title: ""
    property string pageLabel: ""
    property Component trailing: null
    /// A long press emits `longPressed`.
    property bool longPressable: false

    signal longPressed()
    property bool compact: false
    property bool expand: false
    property bool inline: false
    property bool framed: false
    /// Framed: the badge is left out when it would cut the title.
    property bool titleFirst: false
    /// Plain: a title too long for its line takes a second one instead of being cut, and the card
    /// grows to hold it.
    property bool wrapTitle: false
    property string key: ""
    /// What the card's glass frosts (see `GlassPanel.backdrop`).
    property Item backdrop: null

    readonly property string look: framed ? "framed" : inline ? "inline" : "plain"
    readonly property string normalizedType: UiKit.normalizeType(type)
    readonly property bool defense: normalizedType === "defense"
    readonly property string typeLabel: (defense ? Catalog.strings.tacticTypeDefense : Catalog.strings.tacticTypeAttack).toUpperCase()
    // The chrome is dark in both themes, so the pill takes the dark colours.
    readonly property color typeColor: UiKit.playTypeColor(true, normalizedType, true)
    readonly property IdentityCardLayout parts: IdentityCardLayout {
        look: root.look
        compact: root.compact
        width: root.width
        hasPageLabel: root.pageLabel !== ""
    }

    /// The framed look's width with its whole title, badge and page: a host that gives the card
    /// its free width (`expand`) sizes it by this instead of the 400 of its own.
    readonly property real framedNaturalWidth: 32 + framedPill.implicitWidth + framedBadge.implicitWidth + 12
                                               + framedTitle.implicitWidth + (pageLabel !== "" ? framedPage.implicitWidth : 0)
                                               + framedTrailing.width

    objectName: key
    implicitWidth: framed ? 400 : inline ? inlineRow.implicitWidth : 280
    implicitHeight: framed || inline ? 52
                    : Math.max(compact ? 40 : 52, wrapTitle ? plainText.implicitHeight + 2 * plainPanel.topPadding + 4 : 0)
    width: expand && parent ? parent.width : Math.min(implicitWidth, parent ? parent.width : implicitWidth)
    height: implicitHeight

    MouseArea {
        anchors.fill: parent
        enabled: root.longPressable
        onPressAndHold: root.longPressed()
    }

    // Framed.
    GlassPanel {
        objectName: "identity-framed"
        visible: root.framed
        anchors.fill: parent
        radius: 20
        tint: Theme.chromeBackground
        leftPadding: 16
        rightPadding: 16
        elevation: Theme.elevationFloating
        backdrop: root.backdrop
        Row {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width
            height: parent.height
            ChromePill { id: framedPill; anchors.verticalCenter: parent.verticalCenter; text: root.typeLabel; pillColor: root.typeColor; filledPill: true }
            Row {
                id: framedBadge
                objectName: "identity-badge"
                // With `titleFirst` the badge gives way to the title when both do not fit.
                visible: root.parts.badge && (!root.titleFirst
                         || framedPill.implicitWidth + implicitWidth + 12 + framedTitle.implicitWidth + 32 <= root.width)
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 10
                spacing: 8
                Rectangle { anchors.verticalCenter: parent.verticalCenter; width: 7; height: 7; radius: 3.5; color: Theme.success }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.badge.toUpperCase()
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily; font.pixelSize: Theme.labelSmall.size; font.weight: 700; font.letterSpacing: 0.8
                    color: Theme.success
                }
            }
            Item { width: 12; height: 1 }
            Text {
                id: framedTitle
                objectName: "identity-title"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, parent.width - x - framedPage.width - framedTrailing.width)
                text: root.title
                textFormat: Text.PlainText
                font.family: Theme.fontFamily; font.pixelSize: Theme.titleSmall.size; font.weight: 700
                color: Theme.chromeForeground
                elide: Text.ElideRight
            }
            Row {
                id: framedPage
                objectName: "identity-page"
                visible: root.parts.pageLabel
                width: visible ? implicitWidth : 0
                anchors.verticalCenter: parent.verticalCenter
                leftPadding: 12
                spacing: 12
                Rectangle { width: 1; height: 20; color: Theme.chromeBorder; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    anchors.verticalCenter: parent.verticalCenter
                    text: root.pageLabel
                    textFormat: Text.PlainText
                    font: Theme.labelSmall.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.62)
                }
            }
            Loader {
                id: framedTrailing
                anchors.verticalCenter: parent.verticalCenter
                active: root.framed && root.trailing !== null
                sourceComponent: root.trailing
                width: item ? item.implicitWidth + 4 : 0 // qmllint disable type
            }
        }
    }

    // Inline.
    Row {
        id: inlineRow
        objectName: "identity-inline"
        visible: root.inline && !root.framed
        anchors.verticalCenter: parent.verticalCenter
        width: root.expand ? root.width : implicitWidth
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            textFormat: Text.PlainText
            font.family: Theme.fontFamily; font.pixelSize: Theme.titleMedium.size; font.weight: 700
            color: Theme.chromeForeground
            elide: Text.ElideRight
        }
        Row {
            objectName: "identity-inline-pills"
            visible: root.parts.badge
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 12
            spacing: 6
            ChromePill { text: root.typeLabel; pillColor: root.typeColor }
            ChromePill { text: root.badge.toUpperCase(); pillColor: Theme.success }
        }
        Text {
            visible: root.pageLabel !== ""
            anchors.verticalCenter: parent.verticalCenter
            leftPadding: 8
            text: root.pageLabel
            textFormat: Text.PlainText
            font: Theme.labelSmall.font
            color: Theme.withOpacity(Theme.chromeForeground, 0.62)
        }
        Loader { active: root.inline && !root.framed && root.trailing !== null; sourceComponent: root.trailing }
    }

    // Plain card.
    GlassPanel {
        id: plainPanel
        objectName: "identity-plain"
        visible: !root.framed && !root.inline
        anchors.fill: parent
        radius: 20
        leftPadding: root.compact ? 8 : 10
        rightPadding: leftPadding
        topPadding: root.compact ? 2 : 4
        bottomPadding: topPadding
        elevation: Theme.elevationFloating
        backdrop: root.backdrop
        Row {
            id: plainRow
            anchors.verticalCenter: parent.verticalCenter
            spacing: root.compact ? 6 : 8
            width: parent.width
            Item {
                objectName: "identity-type-mark"
                visible: root.parts.typeMark
                anchors.verticalCenter: parent.verticalCenter
                width: visible ? (root.compact ? compactMark.implicitWidth : fullMark.implicitWidth) : 0
                height: root.compact ? compactMark.implicitHeight : fullMark.implicitHeight
                ChromePill { id: compactMark; visible: root.compact; text: root.typeLabel; pillColor: root.typeColor }
                Column {
                    id: fullMark
                    visible: !root.compact
                    KitIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 16; height: 16
                        name: root.defense ? "arrow-downward" : "arrow-upward"
                        color: root.typeColor
                    }
                    Text {
                        text: root.typeLabel
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily; font.pixelSize: Theme.labelSmall.size; font.weight: 800; font.letterSpacing: 0.8
                        lineHeight: 1.0
                        color: root.typeColor
                    }
                }
            }
            Column {
                id: plainText
                anchors.verticalCenter: parent.verticalCenter
                width: Math.max(0, plainRow.width - x - plainTrailing.width)
                Row {
                    spacing: 6
                    width: parent.width
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: root.compact ? 7 : 8; height: width; radius: width / 2; color: Theme.success
                    }
                    Text {
                        objectName: "identity-badge-text"
                        width: parent.width - 14
                        text: root.badge
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily; font.pixelSize: Theme.labelSmall.size; font.weight: 600
                        font.letterSpacing: root.compact ? 0.7 : 0.8
                        color: Theme.withOpacity(Theme.chromeForeground, 0.86)
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }
                Row {
                    width: parent.width
                    spacing: 8
                    Text {
                        objectName: "identity-title"
                        width: Math.min(implicitWidth, parent.width - (plainPage.visible ? plainPage.implicitWidth + 8 : 0))
                        text: root.title
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily; font.pixelSize: Theme.titleSmall.size; font.weight: 700
                        color: Theme.chromeForeground
                        wrapMode: root.wrapTitle ? Text.Wrap : Text.NoWrap
                        maximumLineCount: root.wrapTitle ? 2 : 1
                        elide: Text.ElideRight
                    }
                    Text {
                        id: plainPage
                        objectName: "identity-plain-page"
                        visible: root.parts.pageLabel
                        text: root.pageLabel
                        textFormat: Text.PlainText
                        font: Theme.labelSmall.font
                        color: Theme.withOpacity(Theme.chromeForeground, 0.62)
                    }
                }
            }
            Loader {
                id: plainTrailing
                anchors.verticalCenter: parent.verticalCenter
                active: !root.framed && !root.inline && root.trailing !== null
                sourceComponent: root.trailing
                width: item ? item.implicitWidth : 0 // qmllint disable type
            }
        }
    }
}
