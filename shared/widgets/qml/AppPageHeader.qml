import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The header of the library screens. Compact (phones): a 56-high row with the title only, the
// phone settings button when asked; otherwise the title in the largest headline style above the
// subtitle. An optional full-width `bottomItem` follows, and an optional divider closes it.
Item {
    id: root

    property string title: ""
    property string subtitle: ""
    property bool compact: false
    property bool medium: false
    property bool showLogo: false
    property list<Component> actions
    property Component bottomItem: null
    property bool showDivider: false
    property bool showSettings: false
    /// The phone settings button was pressed: the screen moves to "/settings".
    signal settingsRequested()

    readonly property real padLeft: compact ? 16 : medium ? 24 : 36
    readonly property real padTop: compact ? 12 : medium ? 16 : 28
    readonly property real padRight: compact ? 16 : medium ? 24 : 32
    readonly property real gap: compact ? 12 : 16
    readonly property real actionGap: compact ? 8 : 16

    // The actions' own width; when they leave the title less than 160 they move below it, and
    // wrap there, so that nothing runs off the screen.
    readonly property real actionsWidth: {
        let total = 0
        let shown = 0
        for (let i = 0; i < trailing.children.length; ++i) {
            const child = trailing.children[i]
            if (child.visible && child.width > 0) {
                total += child.width
                shown += 1
            }
        }
        return total + Math.max(0, shown - 1) * actionGap
    }
    readonly property bool stacked: actionsWidth > 0 && actionsWidth + 160 > width - padLeft - padRight
    readonly property real titleHeight: compact ? 56 : titleBlock.implicitHeight

    objectName: "app-page-header"
    implicitHeight: padTop + row.height + (bottomLoader.active ? gap + bottomLoader.height : 0) + (showDivider ? 1 : 0)

    Item {
        id: row
        objectName: "page-header-row"
        x: root.padLeft
        y: root.padTop
        width: root.width - root.padLeft - root.padRight
        height: root.stacked ? root.titleHeight + root.gap + trailing.height
                : root.compact ? 56 : Math.max(titleBlock.implicitHeight, logo.visible ? logo.height : 0, trailing.height)

        AppLogo {
            id: logo
            objectName: "page-header-logo"
            visible: root.showLogo
            wordmark: false
            logoHeight: root.compact ? 44 : 40
            // Centred on the title's row, also when the actions stand below it.
            y: root.compact ? ((root.stacked ? root.titleHeight : parent.height) - height) / 2 : 0
        }
        Column {
            id: titleBlock
            objectName: "page-header-title-block"
            x: logo.visible ? logo.width + (root.compact ? 12 : 16) : 0
            // Centred on the 56-high title row (no anchors: an anchor let go keeps its last place).
            y: root.compact ? ((root.stacked ? 56 : parent.height) - implicitHeight) / 2 : 0
            width: root.stacked ? parent.width - x : trailing.x - x - (trailing.width > 0 ? root.actionGap : 0)
            spacing: 2
            Text {
                objectName: "page-header-title"
                width: parent.width
                text: root.title
                textFormat: Text.PlainText
                font: root.compact ? Theme.titleLarge.font : Theme.headlineLarge.font
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Text {
                objectName: "page-header-subtitle"
                visible: !root.compact && root.subtitle !== ""
                width: parent.width
                text: root.subtitle
                textFormat: Text.PlainText
                font: Theme.bodySmall.font
                color: Theme.onSurfaceVariant
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
            }
        }
        Flow {
            id: trailing
            objectName: "page-header-actions"
            x: root.stacked ? 0 : parent.width - width
            y: root.stacked ? root.titleHeight + root.gap : root.compact ? (parent.height - height) / 2 : 0
            width: root.stacked ? parent.width : root.actionsWidth
            spacing: root.actionGap
            Loader {
                id: settingsButton
                active: root.compact && root.showSettings
                visible: active
                sourceComponent: PhoneSettingsButton {}
            }
            Connections {
                target: settingsButton.item as PhoneSettingsButton
                function onSettingsRequested() { root.settingsRequested() }
            }
            // A hidden action takes no room: the row skips a holder of no width.
            Repeater {
                model: root.actions
                delegate: Item {
                    required property var modelData
                    readonly property Item shown: action.item as Item
                    width: shown && shown.visible ? shown.width : 0
                    height: shown ? shown.height : 0
                    Loader { id: action; sourceComponent: parent.modelData }
                }
            }
        }
    }

    Loader {
        id: bottomLoader
        x: root.padLeft
        y: row.y + row.height + root.gap
        width: root.width - root.padLeft - root.padRight
        active: root.bottomItem !== null
        sourceComponent: root.bottomItem
    }

    Rectangle {
        visible: root.showDivider
        objectName: "page-header-divider"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.divider
    }
}
