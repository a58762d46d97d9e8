// The delegates over the picker's list models reach this document's ids: Qt 6.4 has no bound
// components and the models' rows carry no way back, so the linter is told on those lines.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches.Workspace.Views

// The panel in which the coach picks saved tactics to copy into the match: the library split by play
// type, one rail per category, with search, filters and a sort. Tactics already in the match are
// dimmed and cannot be picked. It writes nothing: `closed` reports the backdrop, the close button
// and "Cancel"; `added` the chosen tactics' ids, most recently updated first.
Item {
    id: root

    property matchCatalogSource source
    property string widthClass: AppUi.widthClass
    property bool desktopPlatform: AppUi.desktopPlatform
    property bool phoneLandscape: AppUi.usePhoneLandscapeChrome
    /// The system's insets over this layer, handed in by the page.
    property real safeTop: 0
    property real safeBottom: 0
    property real safeLeft: 0
    property real safeRight: 0

    signal closed()
    signal added(var tacticIds)

    readonly property alias model: picker
    readonly property bool compact: (widthClass === "compact" && !desktopPlatform) || phoneLandscape
    readonly property bool expanded: widthClass === "expanded"
    readonly property real margin: compact ? 8 : 16
    readonly property int chosen: picker.chosenCount

    objectName: "match-catalog"

    MatchCatalogPickerModel {
        id: picker
        source: root.source
        strings: Catalog.strings
        onAdded: ids => root.added(ids)
    }

    Rectangle {
        objectName: "match-catalog-scrim"
        anchors.fill: parent
        color: Theme.withOpacity("#000000", 0.42)
        MouseArea {
            // Takes the hover too: the chrome under the scrim shows no tooltips.
            hoverEnabled: true
            anchors.fill: parent
            onClicked: root.closed()
        }
    }

    component SearchRow: Item {
        id: searchRow
        required property MatchCatalogPicker host
        readonly property real spacing: 8
        readonly property real fieldHeight: 44
        // Where the filter menu and the count leave the field too little room for its whole hint (a
        // narrow window), they step onto a line of their own below it.
        readonly property real besideRoom: width - filterMenu.width - selectedText.implicitWidth - 2 * spacing
        readonly property bool stacked: besideRoom < searchField.leftPadding + searchField.rightPadding + hintMetrics.advanceWidth + 4
        readonly property real lineBelowHeight: Math.max(filterMenu.height, selectedText.implicitHeight)
        height: fieldHeight + (stacked ? spacing / 2 + lineBelowHeight : 0)
        TextMetrics {
            id: hintMetrics
            font: searchField.font
            text: searchField.placeholderText
        }
        TextField {
            id: searchField
            objectName: "match-catalog-search"
            width: searchRow.stacked ? parent.width : searchRow.besideRoom
            height: searchRow.fieldHeight
            placeholderText: Catalog.strings.matchesSearchTactics
            leftPadding: 36
            text: searchRow.host.model.search
            onTextEdited: searchRow.host.model.search = text
            KitIcon {
                x: 10
                anchors.verticalCenter: parent.verticalCenter
                width: 18; height: 18; size: 18
                name: "search"
                color: Theme.withOpacity(Theme.onSurface, 0.6)
            }
        }
        AppPopupMenuButton {
            id: filterMenu
            key: "match-catalog-filters"
            x: selectedText.x - searchRow.spacing - width
            y: searchRow.stacked ? searchRow.fieldHeight + searchRow.spacing / 2 + (searchRow.lineBelowHeight - height) / 2
                                 : (searchRow.fieldHeight - height) / 2
            iconName: "tune"
            iconSize: 22
            iconColor: searchRow.host.ink
            tooltip: Catalog.strings.commonFilters
            entries: [
                { value: "usedIn", text: Catalog.strings.matchesCatalogUsedIn },
                { value: "notUsed", text: Catalog.strings.matchesCatalogNotUsed },
                { value: "updatedWeek", text: Catalog.strings.matchesCatalogUpdatedWeek },
                { value: "sortByName", text: Catalog.strings.matchesCatalogSortByName },
                { value: "clear", text: Catalog.strings.commonClearFilters }
            ]
            onSelected: value => picker.applyFilter(value)
        }
        Text {
            id: selectedText
            objectName: "match-catalog-selected"
            x: parent.width - width
            y: searchRow.stacked ? searchRow.fieldHeight + searchRow.spacing / 2 + (searchRow.lineBelowHeight - height) / 2
                                 : (searchRow.fieldHeight - height) / 2
            // The one text of the picker that is not localized.
            text: searchRow.host.model.selectedCount + " selected"
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelLarge.size
            font.weight: 700
            color: Theme.primary
        }
    }

    // In the light theme the panel is near-opaque white with the scheme's colours.
    readonly property color ink: Theme.dark ? Theme.chromeForeground : Theme.onSurface
    readonly property color panelTint: Theme.dark ? Theme.glassFill : Theme.withOpacity("#FFFFFF", 0.96)

    component PickerCard: Rectangle {
        id: card
        // Qt 6.4 has no bound components: the picker comes only through this.
        readonly property MatchCatalogPicker host: root // qmllint disable unqualified
        required property string tacticId
        required property string name
        required property string detail
        required property bool added
        required property bool selected
        objectName: "match-catalog-tactic-" + tacticId
        width: 200
        height: previewBox.height + 60
        radius: 14
        opacity: added ? 0.55 : 1
        color: Theme.withOpacity(card.host.ink, 0.04)
        border.width: selected ? 2 : 1
        border.color: selected ? Theme.primary : added ? Theme.withOpacity(card.host.ink, 0.4) : Theme.withOpacity(card.host.ink, 0.14)
        Item {
            id: previewBox
            x: 1
            y: 1
            width: parent.width - 2
            height: Math.round(width * 0.56)
            clip: true
            MatchCatalogPreview {
                objectName: "match-catalog-preview"
                anchors.fill: parent
                picker: card.host.model
                tacticId: card.tacticId
            }
        }
        Column {
            x: 10
            y: previewBox.height + 8
            width: parent.width - 20 - mark.width - 6
            spacing: 2
            Text {
                width: parent.width
                text: card.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font.family: Theme.fontFamily
                font.pixelSize: Theme.labelLarge.size
                font.weight: 700
                color: card.host.ink
            }
            Text {
                objectName: "match-catalog-detail"
                width: parent.width
                text: card.detail
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font: Theme.labelSmall.font
                color: Theme.withOpacity(card.host.ink, card.added ? 0.5 : 0.66)
            }
        }
        KitIcon {
            id: mark
            objectName: "match-catalog-mark"
            anchors.right: parent.right
            anchors.rightMargin: 10
            y: previewBox.height + 14
            width: 20; height: 20; size: 20
            name: card.added ? "check-circle" : card.selected ? "checkbox" : "checkbox-outline"
            color: card.added ? Theme.withOpacity(card.host.ink, 0.5) : card.selected ? Theme.primary : Theme.withOpacity(card.host.ink, 0.6)
        }
        MouseArea {
            anchors.fill: parent
            enabled: !card.added
            onClicked: card.host.model.toggle(card.tacticId)
        }
    }

    GlassPanel {
        id: panel
        objectName: "match-catalog-panel"
        tint: root.panelTint
        radius: 24
        padding: root.compact ? 10 : 18
        // The compact panel runs down over the home indicator; its footer keeps clear of it.
        bottomPadding: padding + (root.compact ? Math.max(0, root.safeBottom - root.margin) : 0)
        width: root.expanded ? root.width * 0.68 : root.width - 2 * root.margin - root.safeLeft - root.safeRight
        // The compact form lets the panel run down over the home indicator.
        height: root.height - y - root.margin - (root.compact ? 0 : root.safeBottom)
        x: root.width - width - root.margin - root.safeRight
        y: root.safeTop + root.margin

        MouseArea { anchors.fill: parent }

        Row {
            id: header
            width: parent.width
            height: root.compact ? 40 : 52
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - closeButton.width
                Text {
                    objectName: "match-catalog-title"
                    width: parent.width
                    text: Catalog.strings.matchesAddTactics
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.titleMedium.size
                    font.weight: 700
                    color: root.ink
                }
                Text {
                    objectName: visible ? "match-catalog-subtitle" : ""
                    visible: !root.compact
                    width: parent.width
                    text: Catalog.strings.matchesCatalogSubtitle
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font: Theme.labelSmall.font
                    color: Theme.withOpacity(root.ink, 0.62)
                }
            }
            ToolIconButton {
                id: closeButton
                key: "match-catalog-close"
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                label: Catalog.strings.commonClose
                color: root.ink
                visualDensity: root.compact ? "compact" : ""
                onActivated: root.closed()
            }
        }

        SearchRow {
            id: fixedSearch
            host: root as MatchCatalogPicker
            visible: !root.compact
            y: header.height + 8
            width: parent.width
        }

        PlayTypeTabs {
            id: sideTabs
            visible: root.compact
            vertical: true
            compact: true
            y: header.height + 8
            width: 44
            height: browse.height
            selected: picker.playType
            counts: ({ attack: picker.attackCount, defense: picker.defenseCount })
            attackKey: visible ? "match-catalog-attack" : ""
            defenseKey: visible ? "match-catalog-defense" : ""
            onTypeSelected: type => picker.setPlayType(type)
        }

        Flickable {
            id: browse
            objectName: "match-catalog-browse-scroll"
            x: root.compact ? sideTabs.width + 8 : 0
            y: root.compact ? header.height + 8 : fixedSearch.y + fixedSearch.height + 12
            width: parent.width - x
            height: parent.height - y - footer.height - 10
            clip: true
            contentHeight: browseColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            NumberAnimation {
                id: scrollTo
                target: browse
                property: "contentY"
                duration: 280
                easing.type: Easing.OutCubic
            }
            function scrollToRail(item) {
                const top = item.mapToItem(browseColumn, 0, 0).y
                scrollTo.to = Math.max(0, Math.min(top - browse.height * 0.08, browse.contentHeight - browse.height))
                scrollTo.restart()
            }

            Column {
                id: browseColumn
                width: browse.width
                spacing: 12

                SearchRow { host: root as MatchCatalogPicker; visible: root.compact; width: parent.width }
                PlayTypeTabs {
                    visible: !root.compact
                    width: parent.width
                    joined: true
                    selected: picker.playType
                    counts: ({ attack: picker.attackCount, defense: picker.defenseCount })
                    attackKey: visible ? "match-catalog-attack" : ""
                    defenseKey: visible ? "match-catalog-defense" : ""
                    onTypeSelected: type => picker.setPlayType(type)
                }
                ListView {
                    id: chips
                    objectName: visible ? "match-catalog-category-rail" : ""
                    visible: picker.rails.count > 0
                    width: parent.width
                    height: 36
                    orientation: ListView.Horizontal
                    spacing: 8
                    clip: true
                    model: picker.rails
                    delegate: Component {
                        Rectangle {
                            id: chip
                            // A delegate: the picker comes only through this.
                            readonly property MatchCatalogPicker host: root // qmllint disable unqualified
                            required property string categoryId
                            required property string chip
                            required property int index
                            objectName: "match-catalog-category-" + categoryId
                            width: chipText.implicitWidth + 24
                            height: 32
                            radius: 16
                            color: Theme.withOpacity(chip.host.ink, 0.06)
                            border.width: 1
                            border.color: Theme.withOpacity(chip.host.ink, 0.14)
                            Text {
                                id: chipText
                                anchors.centerIn: parent
                                text: chip.chip
                                textFormat: Text.PlainText
                                font: Theme.labelMedium.font
                                color: chip.host.ink
                            }
                            MouseArea {
                                anchors.fill: parent
                                onClicked: browse.scrollToRail(railRepeater.itemAt(chip.index)) // qmllint disable unqualified
                            }
                        }
                    }
                }
                Repeater {
                    id: railRepeater
                    model: picker.rails
                    delegate: Column {
                        id: rail
                        // A delegate: the picker comes only through this.
                        readonly property MatchCatalogPicker host: root // qmllint disable unqualified
                        required property string categoryId
                        required property string heading
                        required property QtObject cards
                        objectName: "match-catalog-rail-" + categoryId
                        width: browseColumn.width // qmllint disable unqualified
                        spacing: 8
                        Text {
                            objectName: "match-catalog-rail-heading"
                            width: parent.width
                            text: rail.heading
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font.family: Theme.fontFamily
                            font.pixelSize: Theme.labelMedium.size
                            font.weight: 800
                            font.letterSpacing: 0.6
                            color: Theme.withOpacity(rail.host.ink, 0.72)
                        }
                        Grid {
                            id: grid
                            objectName: visible ? "match-catalog-grid-" + rail.categoryId : ""
                            visible: rail.host.compact
                            columns: 2
                            spacing: 8
                            width: parent.width
                            Repeater {
                                model: rail.host.compact ? rail.cards : null
                                delegate: PickerCard { width: (grid.width - grid.spacing) / 2 } // qmllint disable unqualified
                            }
                        }
                        ListView {
                            visible: !rail.host.compact
                            width: parent.width
                            height: 200 * 0.56 + 62
                            orientation: ListView.Horizontal
                            spacing: 12
                            clip: true
                            model: rail.host.compact ? null : rail.cards
                            delegate: Component { PickerCard {} }
                        }
                    }
                }
                Text {
                    objectName: visible ? "match-catalog-empty" : ""
                    visible: picker.rails.count === 0
                    width: parent.width
                    topPadding: 24
                    bottomPadding: 24
                    horizontalAlignment: Text.AlignHCenter
                    text: picker.emptyMessage
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    font: Theme.bodyMedium.font
                    color: Theme.withOpacity(root.ink, 0.62)
                }
            }
        }

        // The hint fills the row beside the buttons; where it does not fit there whole (a narrow
        // window), it stands wrapped on its own line above them.
        Item {
            id: footer
            anchors.bottom: parent.bottom
            width: parent.width
            readonly property real rowHeight: root.compact ? 40 : 48
            readonly property real besideRoom: width - footerButtons.width - 10
            readonly property bool hintAbove: !root.compact && hint.implicitWidth > besideRoom
            height: rowHeight + (hintAbove ? hint.height + 6 : 0)
            Text {
                id: hint
                objectName: visible ? "match-catalog-hint" : ""
                visible: !root.compact
                width: footer.hintAbove ? parent.width : footer.besideRoom
                y: footer.hintAbove ? 0 : (footer.rowHeight - height) / 2
                text: root.chosen > 0 ? Catalog.strings.matchesCatalogWillAdd(root.chosen) : Catalog.strings.matchesCatalogSelectHint
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.labelMedium.font
                color: Theme.withOpacity(root.ink, 0.66)
            }
            Row {
                id: footerButtons
                anchors.right: parent.right
                anchors.bottom: parent.bottom
                height: footer.rowHeight
                spacing: 10
                Button {
                    id: cancel
                    objectName: "match-catalog-cancel"
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "text"
                    text: Catalog.strings.commonCancel
                    onClicked: root.closed()
                }
                AppGradientButton {
                    id: addButton
                    key: "match-catalog-add"
                    anchors.verticalCenter: parent.verticalCenter
                    minimumHeight: parent.height
                    label: root.chosen > 0 ? Catalog.strings.matchesCatalogAddCount(root.chosen) : Catalog.strings.matchesCatalogAddTactics
                    actionable: root.chosen > 0
                    onActivated: picker.add()
                }
            }
        }
    }
}
