import QtQuick
import Corvane.Theme

// One sport of the choice grid: its icon, its name and, when shown, its players-per-side line; a
// check badge and the primary tint when selected; dimmed and deaf to taps when disabled.
Item {
    id: card
    required property var sport
    property bool selected: false
    property bool enabledChoice: true
    property bool showDetails: true
    signal picked(string sportId)

    objectName: "sport-card-" + sport.id
    // Disabled for input and for accessibility tools alike.
    enabled: enabledChoice
    opacity: enabledChoice ? 1 : 0.48

    Accessible.role: Accessible.Button
    Accessible.name: showDetails ? sport.name + ". " + sport.detail : sport.name
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: if (enabledChoice) card.picked(sport.id)

    // A soft shadow under the selected card.
    Rectangle {
        anchors.fill: frame
        anchors.topMargin: 4
        radius: 12
        color: Theme.withOpacity(Theme.shadow, 0.18)
        opacity: card.selected ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 12
        color: Theme.surface
        border.width: card.selected ? 2 : 1
        border.color: card.selected ? Theme.primary : Theme.outlineVariant
        Behavior on border.color { ColorAnimation { duration: 120 } }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: Theme.primary
            opacity: card.selected ? 0.08 : hover.hovered && card.enabledChoice ? 0.04 : 0
            Behavior on opacity { NumberAnimation { duration: 120 } }
        }

        Column {
            anchors.centerIn: parent
            width: parent.width - 32
            spacing: 8

            SportIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                size: 36
                sportId: card.sport.id
                color: card.selected ? Theme.primary : card.sport.iconColor
            }
            Text {
                objectName: "sport-card-name"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.sport.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.titleMedium.font
                color: card.selected ? Theme.primary : Theme.onSurface
            }
            Text {
                visible: card.showDetails
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: card.sport.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.bodySmall.font
                color: Theme.mutedText
            }
        }

        // The check badge grows in with a slight overshoot.
        Rectangle {
            objectName: "sport-card-badge"
            anchors.top: parent.top
            anchors.right: parent.right
            anchors.margins: 12
            width: 22
            height: 22
            radius: 11
            color: Theme.primary
            visible: scale > 0
            scale: card.selected ? 1 : 0
            Behavior on scale { NumberAnimation { duration: 180; easing.type: Easing.OutBack; easing.overshoot: 1.2 } }
            Canvas {
                anchors.centerIn: parent
                width: 15
                height: 15
                property color ink: Theme.onPrimary
                onInkChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.strokeStyle = ink
                    ctx.lineWidth = 2
                    ctx.lineCap = "round"
                    ctx.lineJoin = "round"
                    ctx.beginPath(); ctx.moveTo(3, 8); ctx.lineTo(6.5, 11.5); ctx.lineTo(12.5, 4); ctx.stroke()
                }
            }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: card.enabledChoice ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        enabled: card.enabledChoice
        onTapped: card.picked(card.sport.id)
    }
}
