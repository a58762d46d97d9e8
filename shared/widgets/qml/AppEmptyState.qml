import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit

// What a list shows when it has nothing: below 120 high a one-line bar, below 260 a compact card,
// else (and when `unbounded`) the full card. The action shows only with both a label and an action.
Item {
    id: root

    property string title: ""
    property string message: ""
    property string icon: "layers"
    property string actionLabel: ""
    property string actionIcon: ""
    /// Set when the component is placed where its height is not limited (it then sizes itself).
    property bool unbounded: false

    readonly property string variant: UiKit.emptyStateVariant(unbounded ? -1 : height)
    readonly property bool compactCard: variant === "compactCard"
    /// With an action label as well, the action button shows and emits `actionTriggered`.
    property bool hasAction: false
    readonly property bool showAction: hasAction && actionLabel !== ""

    signal actionTriggered()

    objectName: "app-empty-state"
    implicitWidth: 480
    implicitHeight: variant === "bar" ? bar.implicitHeight : card.implicitHeight

    Flickable {
        objectName: "empty-state-scroll"
        anchors.fill: parent
        visible: root.variant !== "bar"
        interactive: !root.unbounded && contentHeight > height
        contentWidth: width
        contentHeight: Math.max(height, card.implicitHeight)
        clip: true

        Rectangle {
            id: card
            objectName: "empty-state-card"
            anchors.centerIn: parent
            width: Math.min(480, root.width)
            implicitHeight: cardColumn.implicitHeight + 2 * padding
            height: implicitHeight
            readonly property real padding: root.compactCard ? 12 : 32
            radius: 20
            color: Theme.surface
            border.width: 1
            border.color: Theme.withOpacity(Theme.outline, 0.38)

            Column {
                id: cardColumn
                x: card.padding
                y: card.padding
                width: card.width - 2 * card.padding
                Rectangle {
                    objectName: "empty-state-icon-tile"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: root.compactCard ? 40 : 72
                    height: width
                    radius: root.compactCard ? 8 : 20
                    border.width: 1
                    border.color: Theme.withOpacity(Theme.primary, 0.18)
                    // Qt Quick's gradients run along one axis: the diagonal one is drawn from top to bottom.
                    gradient: Gradient {
                        GradientStop { position: 0; color: Theme.withOpacity(Theme.primary, 0.16) }
                        GradientStop { position: 1; color: Theme.withOpacity(Theme.primary, 0.07) }
                    }
                    KitIcon {
                        anchors.centerIn: parent
                        width: root.compactCard ? 20 : 32
                        height: width
                        size: width
                        name: root.icon
                        color: Theme.primary
                    }
                }
                Item { width: 1; height: root.compactCard ? 12 : 24 }
                Text {
                    objectName: "empty-state-title"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.title
                    textFormat: Text.PlainText
                    font: root.compactCard ? Theme.titleMedium.font : Theme.titleLarge.font
                    color: Theme.onSurface
                    wrapMode: Text.Wrap
                }
                Item { width: 1; height: 8 }
                Text {
                    objectName: "empty-state-message"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: root.message
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: root.compactCard ? 13 : Theme.bodyMedium.size
                    color: Theme.withOpacity(Theme.onSurface, 0.64)
                    wrapMode: Text.Wrap
                }
                Item { visible: root.showAction; width: 1; height: root.compactCard ? 12 : 24 }
                Button {
                    objectName: "empty-state-action"
                    visible: root.showAction
                    anchors.horizontalCenter: parent.horizontalCenter
                    text: root.actionLabel
                    icon.source: ""
                    onClicked: root.actionTriggered()
                    leftPadding: !root.compactCard && root.actionIcon !== "" ? 44 : 22
                    KitIcon {
                        visible: !root.compactCard && root.actionIcon !== ""
                        x: 18
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        name: root.actionIcon
                        color: Theme.onPrimary
                    }
                }
            }
        }
    }

    Item {
        id: bar
        objectName: "empty-state-bar"
        visible: root.variant === "bar"
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        implicitHeight: 44
        height: 44
        Row {
            x: 12
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            KitIcon {
                id: barIcon
                anchors.verticalCenter: parent.verticalCenter
                width: 18
                height: 18
                size: 18
                name: root.icon
                color: Theme.primary
            }
            Text {
                objectName: "empty-state-bar-title"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - barIcon.width - 8 - (barAction.visible ? barAction.width + 8 : 0)
                text: root.title
                textFormat: Text.PlainText
                font: Theme.titleSmall.font
                color: Theme.onSurface
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            Button {
                id: barAction
                objectName: "empty-state-bar-action"
                visible: root.showAction
                variant: "text"
                anchors.verticalCenter: parent.verticalCenter
                text: root.actionLabel
                onClicked: root.actionTriggered()
            }
        }
    }
}
