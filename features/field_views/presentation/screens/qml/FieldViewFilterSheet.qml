import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.UiKit.Overlays

// The phone filter sheet: favourites, coverage chip and sort on a pending copy of the query, with
// the live count on the show button; only that button applies them. `open()` shows it as the
// kit's modal sheet; closing it any other way discards the pending copy.
// Qt 6.4 has no bound components, so the body's reaches to the host are told to the linter on their lines.
Item {
    id: host
    objectName: "field-views-filters-host"
    property var model
    property var browse
    property var chips: []
    readonly property var favoriteOptions: [{ value: false, label: Catalog.strings.fieldViewsChipAll }, { value: true, label: Catalog.strings.fieldViewsFavorites }]
    readonly property var sortOptions: [{ value: "mostUsed", label: Catalog.strings.fieldViewsSortMostUsed }, { value: "name", label: Catalog.strings.fieldViewsSortName }, { value: "recent", label: Catalog.strings.fieldViewsSortRecent }]

    function open() {
        AppSheets.showAppModalSheet(host, body, AppUi.usePhoneLandscapeChrome ? 720 : 640)
    }

    // The sheet's own segments: a 44-px box with one equal segment per option, the chosen one filled.
    component Segments: Rectangle {
        id: segments
        property var options: []
        property var value
        property string key
        signal picked(var value)
        objectName: key
        height: 44
        radius: 10
        color: Theme.surfaceContainerHighest
        Row {
            anchors { fill: parent; margins: 3 }
            Repeater {
                // Each option carries the segments, so the delegate reaches them through its model.
                model: Array.from(segments.options, option => Object.assign({ bar: segments }, option))
                delegate: Rectangle {
                    id: segment
                    required property var modelData
                    readonly property Segments bar: modelData.bar
                    required property int index
                    readonly property bool chosen: segment.bar.value === modelData.value
                    objectName: segment.bar.key + "-" + index
                    width: (segment.bar.width - 6) / Math.max(1, segment.bar.options.length)
                    height: parent.height
                    radius: 8
                    color: chosen ? Theme.primary : "transparent"
                    Behavior on color { ColorAnimation { duration: UiKit.animationsEnabled ? 200 : 0 } }
                    Label {
                        anchors { fill: parent; leftMargin: 6; rightMargin: 6 }
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: segment.modelData.label
                        font.pixelSize: Theme.labelSmall.font.pixelSize
                        font.weight: Font.Bold
                        color: segment.chosen ? Theme.onPrimary : Theme.onSurface
                        wrapMode: Text.Wrap
                        maximumLineCount: 2
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.label
                    Accessible.checked: chosen
                    // A mouse area takes the press, so nothing under the sheet hears it.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: segment.bar.picked(segment.modelData.value)
                    }
                }
            }
        }
    }

    // A section: its upper-case caption 12 px above the control.
    component Section: Column {
        id: section
        property string caption
        default property alias control: holder.data
        spacing: 12
        Text {
            width: section.width
            text: section.caption.toUpperCase()
            textFormat: Text.PlainText
            font.pixelSize: Theme.labelSmall.font.pixelSize
            font.weight: Font.Bold
            font.letterSpacing: 0.8
            color: Theme.mutedText
            elide: Text.ElideRight
        }
        Item {
            id: holder
            width: section.width
            height: childrenRect.height
        }
    }

    readonly property Component body: Component {
        Column {
            id: sheetBody
            // Built by the app's sheet: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property FieldViewFilterSheet owner: host // qmllint disable unqualified
            objectName: "field-views-filters-sheet"
            property var sheet
            property bool draftFavorites: false
            property string draftChip: "all"
            property string draftSort: "mostUsed"
            readonly property bool landscape: AppUi.usePhoneLandscapeChrome
            // The on-screen keyboard lifts the footer (zero where there is none).
            readonly property var inputMethod: Qt.inputMethod
            readonly property kitInsets pad: AppSheets.scrollPaddingOf(inputMethod ? inputMethod.keyboardRectangle.height : 0)
            readonly property real innerWidth: width - leftPadding - rightPadding
            // What the fixed rows leave the sections within the sheet's 80 %.
            readonly property real sectionsRoom: AppSheets.maxHeightOf(sheetBody.owner) - 22 - topPadding - bottomPadding
                                                 - headerRow.height - footerRow.height - 16

            function reset() {
                draftFavorites = false
                draftChip = "all"
                draftSort = "mostUsed"
            }
            Component.onCompleted: {
                draftFavorites = sheetBody.owner.browse.favoritesOnly
                draftChip = sheetBody.owner.browse.chip
                draftSort = sheetBody.owner.browse.sort
            }

            width: parent ? parent.width : 0
            leftPadding: pad.left
            rightPadding: pad.right
            topPadding: 4
            bottomPadding: pad.bottom

            Row {
                id: headerRow
                width: sheetBody.innerWidth
                height: 44
                Label {
                    width: parent.width - clearAll.width - closeButton.width
                    anchors.verticalCenter: parent.verticalCenter
                    text: Catalog.strings.commonFilters
                    font: Theme.titleLarge.font
                    color: Theme.onSurface
                    elide: Text.ElideRight
                    textFormat: Text.PlainText
                }
                Button {
                    id: clearAll
                    objectName: "field-views-filters-clear"
                    anchors.verticalCenter: parent.verticalCenter
                    variant: "text"
                    text: Catalog.strings.commonClearAll
                    onClicked: sheetBody.reset()
                }
                // Closes without applying anything.
                ToolIconButton {
                    id: closeButton
                    key: "field-views-filters-close"
                    width: 44
                    height: 44
                    icon: "close"
                    label: Catalog.strings.commonClose
                    onActivated: sheetBody.sheet.done(undefined)
                }
            }

            Flickable {
                id: sections
                objectName: "field-views-filters-sections"
                width: sheetBody.innerWidth
                height: Math.max(0, Math.min(contentHeight, sheetBody.sectionsRoom))
                contentWidth: width
                contentHeight: sectionsColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                ScrollIndicator.vertical: ScrollIndicator {}
                Column {
                    id: sectionsColumn
                    width: sections.width
                    topPadding: 16
                    spacing: 16
                    // Sideways, favourites and sort stand side by side above the chips.
                    Row {
                        objectName: "field-views-filters-landscape"
                        visible: sheetBody.landscape
                        width: parent.width
                        spacing: 32
                        Section {
                            width: (parent.width - 32) / 2
                            caption: Catalog.strings.fieldViewsFavorites
                            Segments {
                                key: "field-views-filters-favorites"
                                width: parent.width
                                options: sheetBody.owner.favoriteOptions
                                value: sheetBody.draftFavorites
                                onPicked: value => sheetBody.draftFavorites = value
                            }
                        }
                        Section {
                            width: (parent.width - 32) / 2
                            caption: Catalog.strings.matchesFilterSortBy
                            Segments {
                                key: "field-views-filters-sort"
                                width: parent.width
                                options: sheetBody.owner.sortOptions
                                value: sheetBody.draftSort
                                onPicked: value => sheetBody.draftSort = value
                            }
                        }
                    }
                    Section {
                        visible: !sheetBody.landscape
                        width: parent.width
                        caption: Catalog.strings.fieldViewsFavorites
                        Segments {
                            key: "field-views-filters-favorites"
                            width: parent.width
                            options: sheetBody.owner.favoriteOptions
                            value: sheetBody.draftFavorites
                            onPicked: value => sheetBody.draftFavorites = value
                        }
                    }
                    Section {
                        width: parent.width
                        caption: Catalog.strings.fieldViewsCoverage
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                // Each chip carries the sheet's body, so the delegate reaches it through its model.
                                model: Array.from(sheetBody.owner.chips, chip => ({ body: sheetBody, chip: chip, label: sheetBody.owner.model.chipLabel(chip) }))
                                delegate: AppFilterChip {
                                    required property var modelData
                                    key: "field-views-filters-chip-" + modelData.chip
                                    label: modelData.label
                                    selected: modelData.body.draftChip === modelData.chip
                                    onToggled: modelData.body.draftChip = modelData.chip
                                }
                            }
                        }
                    }
                    Section {
                        visible: !sheetBody.landscape
                        width: parent.width
                        caption: Catalog.strings.matchesFilterSortBy
                        Segments {
                            key: "field-views-filters-sort"
                            width: parent.width
                            options: sheetBody.owner.sortOptions
                            value: sheetBody.draftSort
                            onPicked: value => sheetBody.draftSort = value
                        }
                    }
                }
            }

            Item { width: 1; height: 16 }

            Row {
                id: footerRow
                width: sheetBody.innerWidth
                spacing: 12
                AppOutlinedButton {
                    id: resetButton
                    key: "field-views-filters-reset"
                    label: Catalog.strings.commonReset
                    horizontalPadding: 16
                    minimumHeight: 44
                    onActivated: sheetBody.reset()
                }
                Button {
                    objectName: "field-views-filters-show"
                    width: parent.width - resetButton.width - 12
                    height: 44
                    highlighted: true
                    text: Catalog.strings.fieldViewsShowResults(sheetBody.owner.model.resultCountFor(sheetBody.draftFavorites, sheetBody.draftChip, sheetBody.draftSort))
                    onClicked: {
                        sheetBody.owner.model.applyFilters(sheetBody.draftFavorites, sheetBody.draftChip, sheetBody.draftSort)
                        sheetBody.sheet.done(true)
                    }
                }
            }
        }
    }
}
