import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Tactics.Library

// One tactic of the library in one of four forms; it reports every gesture to the page's model.
Item {
    id: card

    required property var page
    required property var cards
    required property int index
    required property string tacticId
    required property string title
    required property string editAge
    required property string usage
    required property bool used
    required property var facets
    required property string typeBadge
    /// "attack" or "defense".
    required property string playType
    required property string categoryBadge
    required property bool favorite
    required property string favoriteTooltip
    required property bool highlighted
    required property bool selected
    required property bool showsSelectionBox
    required property bool showsOverflow
    required property bool showsFavorite
    required property bool showsChevron
    required property bool longPressSelects
    required property bool swipes
    required property var menuIds
    required property var menuLabels
    /// 0 desktop grid, 1 desktop list, 2 phone grid, 3 phone list.
    required property int form
    /// Shared with the user by another user, and the sharer (empty when unknown).
    required property bool shared
    required property string sharedByName
    required property string sharedByNickname
    /// The sharing module's preview tag and sharer line, given by the page's host; none: not shown.
    property Component sharedTag: null
    property Component sharedByLine: null
    readonly property bool showsSharer: shared && sharedByLine !== null && (sharedByName !== "" || sharedByNickname !== "")
    /// The overflow menu; sharing and removing access wait for the cloud and say why under their label.
    readonly property var menuEntries: menuIds.map((id, i) => {
        const waits = !TacticLibraryScreens.cloudAvailable && (id === "share" || id === "remove_access")
        return { value: id, text: menuLabels[i], key: "tactic-card-" + id, enabled: !waits,
                 caption: waits ? TacticLibraryScreens.cloudReason : "" }
    })

    /// The part of the rail the list shows, in the rail's coordinates: previews paint only near it.
    property real viewTop: -1e9
    property real viewHeight: 2e9
    readonly property bool nearView: y + height > viewTop - 400 && y < viewTop + viewHeight + 400

    readonly property bool listForm: form === 1 || form === 3
    readonly property bool phoneForm: form >= 2

    /// Kept by its view for reuse, its row gone: hidden, and its parts go by no tactic's name.
    readonly property bool pooled: index < 0
    /// The name of the card or one of its parts: `prefix` and the tactic id, none while pooled.
    function named(prefix) {
        return pooled ? "" : prefix + tacticId
    }

    objectName: card.named("tactic-card-")
    visible: !pooled

    // Reused for another tactic: a swipe of the one it showed before is undone.
    onTacticIdChanged: swipe.restore()

    // Start edge deletes, end edge archives; the page confirms and answers.
    Connections {
        target: card.page
        function onSwipeAnswered(tacticId, done) {
            if (tacticId === card.tacticId) swipe.respond(done)
        }
    }

    /// The card, as the one row of a repeater that makes a part only where the card shows it.
    readonly property var madeHere: [card]

    // The overflow button, made only where the card shows it.
    component MenuButton: AppPopupMenuButton {
        required property TacticLibraryCard modelData
        key: modelData.named("tactic-menu-")
        tooltip: Catalog.strings.commonMore
        iconSize: modelData.phoneForm ? 18 : 22
        entries: modelData.menuEntries
        onSelected: value => modelData.page.cardAction(modelData.tacticId, value)
    }

    SwipeToDelete {
        id: swipe
        objectName: card.named("tactic-swipe-")
        anchors.fill: parent
        deletable: card.swipes
        hasSecondary: card.swipes
        secondaryIcon: "archive-outline"
        borderRadius: 14
        onDeleteRequested: card.page.swipe(card.tacticId, false)
        onSecondaryRequested: card.page.swipe(card.tacticId, true)

        Rectangle {
            anchors.fill: parent
            radius: 14
            // Shared tactics take the colour of shared content.
            color: card.selected ? Theme.withOpacity(Theme.secondary, 0.24)
                 : card.shared ? Qt.tint(Theme.surfaceContainer, Theme.withOpacity(Theme.tertiary, 0.08))
                 : Theme.surfaceContainer
            border.width: card.highlighted && card.form === 0 ? 2 : 1
            border.color: card.highlighted && card.form === 0 ? Theme.primary
                        : card.shared ? Theme.tertiary : Theme.outline
            clip: true
            Behavior on color { ColorAnimation { duration: 200 } }

            // A long title slides only while the card is pointed at, pressed or focused.
            HoverHandler { id: cardHover }
            TapHandler {
                id: cardTap
                onTapped: card.page.tap(card.tacticId)
                onLongPressed: if (card.longPressSelects) card.page.longPress(card.tacticId)
            }

            TacticLibraryPreview {
                id: preview
                objectName: card.named("tactic-preview-")
                cards: card.cards
                row: card.index
                visible: card.nearView
                x: card.listForm ? (card.showsSelectionBox ? 40 : 0) : 0
                y: 0
                width: card.listForm ? (card.phoneForm ? 88 : 168) : card.width
                height: card.listForm ? (card.phoneForm ? 72 : card.height) : (card.phoneForm ? 80 : 148)
                anchors.verticalCenter: card.listForm ? parent.verticalCenter : undefined
            }
            Loader {
                objectName: card.shared ? "tactic-shared-badge" : ""
                active: card.shared && card.sharedTag !== null
                x: preview.x; y: preview.y
                sourceComponent: card.sharedTag
                onLoaded: if (card.form === 3) item.compact = true
            }

            // Made only in selection mode: a rail's cards are filled anew on every change.
            Repeater {
                model: card.showsSelectionBox ? card.madeHere : []
                CheckBox {
                    required property TacticLibraryCard modelData
                    objectName: modelData.named("tactic-select-")
                    x: modelData.listForm ? 4 : 6
                    y: modelData.listForm ? (modelData.height - height) / 2 : 6
                    checked: modelData.selected
                    onToggled: modelData.page.select(modelData.tacticId, !modelData.selected)
                }
            }

            Column {
                id: texts
                x: card.listForm ? preview.x + preview.width + 12 : 12
                y: card.listForm ? (card.height - height) / 2 : preview.height + 8
                width: card.width - x - 12 - (card.showsChevron ? 24 : 0)
                spacing: 4

                Row {
                    width: parent.width
                    spacing: 4
                    MarqueeText {
                        objectName: card.named("tactic-title-")
                        width: parent.width - (favoriteButton.visible ? favoriteButton.width + 4 : 0)
                               - (listMenu.count > 0 ? listMenu.itemAt(0).width + 4 : 0)
                        height: 24
                        text: card.title
                        font: card.form === 0 ? Theme.titleMedium.font : Theme.titleSmall.font
                        sliding: cardHover.hovered || cardTap.pressed || card.activeFocus
                    }
                    ToolIconButton {
                        id: favoriteButton
                        visible: card.showsFavorite
                        key: card.named("tactic-favorite-")
                        label: card.favoriteTooltip
                        icon: card.favorite ? "star" : "star-outline"
                        iconSize: card.phoneForm ? 18 : 22
                        width: card.phoneForm ? 28 : 32
                        height: width
                        onActivated: card.page.toggleFavorite(card.tacticId)
                    }
                    // The phone list's menu button; the other forms have theirs by the edit age.
                    Repeater {
                        id: listMenu
                        model: card.form === 3 && card.showsOverflow ? card.madeHere : []
                        MenuButton {}
                    }
                }

                // The type and category badges share one row and never wrap: the type badge keeps its
                // short word, the category badge takes the rest and shrinks its letters; a word too
                // long even at the kit's smallest letters is drawn smaller as a whole.
                Row {
                    id: badges
                    objectName: "tactic-badges"
                    visible: card.phoneForm
                    width: parent.width
                    spacing: 4
                    AppBadge {
                        id: typeBadge
                        objectName: "tactic-type-badge"
                        width: Math.min(implicitWidth, badges.width)
                        shrinks: true
                        label: card.typeBadge
                        variant: "tonal"
                        color: UiKit.playTypeColor(Theme.dark, card.playType, false)
                    }
                    AppBadge {
                        objectName: "tactic-category-badge"
                        readonly property real room: Math.max(0, Math.floor(badges.width - typeBadge.width - badges.spacing))
                        // Its width at the kit's smallest letters (8 px), with a little to spare.
                        readonly property real least: Math.ceil(14 + (implicitWidth - 14) * 8 / Theme.labelSmall.size * 1.06)
                        width: room >= least ? Math.min(implicitWidth, room) : least
                        scale: room >= least || least <= 0 ? 1 : room / least
                        transformOrigin: Item.Left
                        shrinks: true
                        label: card.categoryBadge
                        variant: "outlined"
                        color: Theme.onSurfaceVariant
                    }
                }

                Text {
                    visible: card.form === 0
                    width: parent.width
                    text: card.facets.join("   ")
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.bodySmall.font
                    color: Theme.onSurfaceVariant
                }

                // The sharer in place of the usage on the desktop grid and under the title in the
                // desktop list; on phones it takes the edit age's place below.
                Loader {
                    objectName: card.showsSharer && !card.phoneForm ? card.named("tactic-shared-by-") : ""
                    active: card.showsSharer && !card.phoneForm
                    visible: active
                    width: parent.width
                    height: active ? 22 : 0
                    sourceComponent: card.sharedByLine
                    onLoaded: {
                        item.width = Qt.binding(() => width)
                        item.displayName = Qt.binding(() => card.sharedByName)
                        item.nickname = Qt.binding(() => card.sharedByNickname)
                    }
                }

                Text {
                    visible: card.form === 0 && !card.showsSharer
                    text: card.usage
                    textFormat: Text.PlainText
                    font: Theme.bodySmall.font
                    color: card.used ? Theme.primary : Theme.mutedText
                }

                Row {
                    width: parent.width
                    Loader {
                        objectName: card.showsSharer && card.phoneForm ? card.named("tactic-shared-by-") : ""
                        active: card.showsSharer && card.phoneForm
                        visible: active
                        width: parent.width - cardMenu.menuWidth
                        height: 22
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: card.sharedByLine
                        onLoaded: {
                            item.width = Qt.binding(() => width)
                            item.displayName = Qt.binding(() => card.sharedByName)
                            item.nickname = Qt.binding(() => card.sharedByNickname)
                        }
                    }
                    Text {
                        objectName: "tactic-card-edit-age"
                        width: parent.width - cardMenu.menuWidth
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !(card.phoneForm && card.showsSharer)
                        text: card.editAge
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                    Repeater {
                        id: cardMenu
                        model: card.form !== 3 && card.showsOverflow ? card.madeHere : []
                        MenuButton {}
                        readonly property real menuWidth: count > 0 ? itemAt(0).width : 0
                    }
                }
            }

            KitIcon {
                visible: card.showsChevron
                name: "chevron-right"
                width: 20
                height: 20
                color: Theme.onSurfaceVariant
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
            }

        }
    }
}
