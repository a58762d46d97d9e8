import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Board

// One library card: a thumbnail of the view's pitch, its name and metadata, the mode and draft
// badges, the favourite heart on phones and the overflow menu. On phones a tap on the selected card
// opens the editor for a writer.
Rectangle {
    id: card
    required property string viewId
    required property string name
    required property string metadata
    required property string phoneMetadata
    required property string modeBadge
    required property string statusBadge
    required property string sportId
    required property string cameraConfig
    required property bool selected
    required property bool favorite
    required property bool canUse
    required property bool canEdit
    required property bool canDuplicate
    required property bool canDelete
    property var model
    property bool listLayout: false
    property bool phone: false
    readonly property color ink: selected ? Theme.onPrimary : Theme.onSurface
    readonly property color muted: selected ? Theme.withOpacity(Theme.onPrimary, 0.8) : Theme.mutedText
    // The overflow entries in their fixed order; an action the card lacks has no entry.
    readonly property var menuEntries: entriesFor(canUse, canEdit, canDuplicate, canDelete, favorite)

    function entriesFor(use, edit, duplicate, remove, favourite) {
        const entries = []
        const add = (shown, value, text) => { if (shown) entries.push({ value: value, text: text, key: "field-view-menu-" + value }) }
        add(use, "use", Catalog.strings.fieldViewsUse)
        add(edit, "edit", Catalog.strings.fieldViewsEdit)
        add(true, "preview", Catalog.strings.commonPreview)
        add(true, "favorite", favourite ? Catalog.strings.commonUnfavorite : Catalog.strings.commonFavorite)
        add(duplicate, "duplicate", Catalog.strings.fieldViewsDuplicateToMine)
        add(remove, "delete", Catalog.strings.commonDelete)
        return entries
    }

    function runAction(value) {
        if (value === "use") model.use(viewId)
        else if (value === "edit") model.openEditor(viewId)
        else if (value === "preview") model.preview(viewId)
        else if (value === "favorite") model.toggleFavorite(viewId)
        else if (value === "duplicate") model.duplicate(viewId)
        else if (value === "delete") model.deleteView(viewId)
    }

    objectName: "field-view-card-" + viewId
    radius: phone ? 12 : 10
    color: selected ? Theme.primary : Theme.surfaceContainer
    border.width: selected ? (phone ? 1.5 : 2) : 1
    border.color: selected ? (phone ? Theme.primary : Theme.focusOutline) : Theme.outlineVariant
    clip: true
    Behavior on color { ColorAnimation { duration: 200 } }

    TapHandler {
        onTapped: {
            if (card.phone && card.selected && card.canEdit) card.model.openEditor(card.viewId)
            else card.model.select(card.viewId)
        }
    }

    FieldPreview {
        id: thumb
        x: card.listLayout ? 12 : 0
        y: card.listLayout ? (card.height - height) / 2 : 0
        width: card.listLayout ? (card.phone ? 88 : 112) : card.width
        height: card.listLayout ? 64 : (card.phone ? 96 : 114)
        radius: card.listLayout ? 8 : 0
        sportId: card.sportId
        cameraConfig: card.cameraConfig

        Row {
            visible: !card.listLayout && !card.phone
            anchors { left: parent.left; bottom: parent.bottom; margins: 10 }
            spacing: 6
            Repeater {
                model: card.statusBadge !== "" ? [card.modeBadge, card.statusBadge] : [card.modeBadge]
                delegate: Rectangle {
                    required property string modelData
                    width: badgeText.implicitWidth + 10
                    height: badgeText.implicitHeight + 4
                    radius: 4
                    color: "#B3101820"
                    border.width: 1
                    border.color: "#33FFFFFF"
                    Label {
                        id: badgeText
                        anchors.centerIn: parent
                        text: parent.modelData
                        font: Theme.labelSmall.font
                        color: "white"
                        textFormat: Text.PlainText
                    }
                }
            }
        }
        SelectedMark {
            visible: card.selected && !(card.listLayout && !card.phone)
            anchors { right: parent.right; top: parent.top; margins: card.listLayout ? 6 : 8 }
        }
    }

    Item {
        anchors.left: card.listLayout ? thumb.right : parent.left
        anchors.leftMargin: card.listLayout ? (card.phone ? 12 : 16) : (card.phone ? 8 : 12)
        anchors.right: parent.right
        anchors.rightMargin: 4
        anchors.top: card.listLayout ? parent.top : thumb.bottom
        anchors.bottom: parent.bottom

        Column {
            anchors { left: parent.left; right: trailing.left; rightMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 2
            MarqueeText {
                width: parent.width
                height: 22
                text: card.name
                font: card.phone ? Theme.titleSmall.font : Theme.titleMedium.font
                color: card.ink
                // Where shader effects are missing the fade blends into the card, not the page.
                fadeColor: card.color
            }
            Rectangle {
                visible: card.phone && card.selected
                width: activeLabel.implicitWidth + 10
                height: activeLabel.implicitHeight + 4
                radius: 4
                color: Theme.onPrimary
                Label {
                    id: activeLabel
                    anchors.centerIn: parent
                    text: Catalog.strings.fieldViewsActive.toUpperCase()
                    font.pixelSize: 10
                    font.bold: true
                    color: Theme.primary
                    textFormat: Text.PlainText
                }
            }
            Label {
                width: parent.width
                text: card.phone ? card.phoneMetadata : card.metadata
                font: Theme.bodySmall.font
                color: card.muted
                elide: Text.ElideRight
                textFormat: Text.PlainText
            }
        }

        Row {
            id: trailing
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            // The desktop list card carries its mark in the row, inverted on the primary fill.
            SelectedMark {
                visible: card.selected && card.listLayout && !card.phone
                anchors.verticalCenter: parent.verticalCenter
                inverted: true
            }
            FieldViewHeart {
                visible: card.phone
                width: 36
                height: 36
                favorite: card.favorite
                favoriteColor: card.selected ? Theme.onPrimary : Theme.primary
                offColor: card.muted
                onToggled: card.model.toggleFavorite(card.viewId)
            }
            AppPopupMenuButton {
                key: "field-view-card-menu-" + card.viewId
                width: card.phone ? 36 : 44
                height: width
                iconName: "more-horiz"
                iconSize: 18
                iconColor: card.ink
                tooltip: Catalog.strings.commonMore
                entries: card.menuEntries
                onSelected: value => card.runAction(value)
            }
        }
    }

    // A 22-pixel circle with a check: primary with a white check over a thumbnail, or inverted.
    component SelectedMark: Rectangle {
        property bool inverted: false
        objectName: inverted ? "field-view-selected-mark-inverted" : "field-view-selected-mark"
        width: 22
        height: 22
        radius: 11
        color: inverted ? Theme.onPrimary : Theme.primary
        KitIcon {
            anchors.centerIn: parent
            width: 14
            height: 14
            size: 14
            name: "check"
            color: parent.inverted ? Theme.primary : "white"
        }
    }
}
