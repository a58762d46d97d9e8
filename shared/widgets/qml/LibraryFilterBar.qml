import QtQuick
import QtQuick.Layouts
import Corvane.Theme
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.L10n

// The filter bar of the library screens: the search field, the filters and the trailing controls,
// in one of four layouts. Collapsed, the filters hide behind one button that opens them in a sheet
// (or, with `opensSheet` off, emits `filtersRequested`), and the active filters' chips follow on a second line.
Item {
    id: root

    property Component leading: null
    property list<Component> filters
    property list<Component> trailing
    property list<Component> chips
    property bool collapsed: false
    property bool stacked: false
    property bool scrolling: false
    property string activeFiltersLabel: ""
    /// In the scrolling layout the search field keeps at least this width.
    property real leadingMinWidth: 240
    /// The width the search field needs to show its hint whole (0: not told). The scrolling layout
    /// gives it that much, up to two fifths of the row; collapsed, the field always shares its row
    /// with the buttons and its hint elides.
    property real leadingNeed: 0
    /// Off, the filters button emits `filtersRequested` instead of opening the sheet.
    property bool opensSheet: true
    /// Handed to each built piece that declares a `host` property, once it is built: the pieces
    /// are components, which reach their creator's values only through such a property.
    property QtObject host: null

    readonly property string layoutMode: collapsed ? "collapsed" : stacked ? "stacked" : scrolling ? "scrolling" : "row"
    readonly property bool showFiltersButton: filters.length > 0 || !opensSheet

    signal filtersRequested()

    objectName: "library-filter-bar"
    implicitHeight: layoutMode === "collapsed" ? collapsedColumn.implicitHeight
                  : layoutMode === "stacked" ? stackedColumn.implicitHeight
                  : layoutMode === "scrolling" ? scrollingRow.implicitHeight : plainRow.implicitHeight

    // Each layout builds its pieces only while it is the one shown, so every piece exists once.
    // Each piece goes with the host it is handed once built.
    readonly property var shownFilters: Array.from(filters).map(c => ({ piece: c, host: host }))
    readonly property var shownTrailing: Array.from(trailing).map(c => ({ piece: c, host: host }))
    readonly property var shownChips: Array.from(chips).map(c => ({ piece: c, host: host }))

    function handOver(item) {
        if (item && host && item.hasOwnProperty("host")) item.host = host
    }

    function openFilters() {
        if (!opensSheet) {
            filtersRequested()
            return
        }
        AppSheets.showAppModalSheet(root, filtersSheet, 0)
    }

    // The sheet shows the filters the bar had when it opened.
    Component {
        id: filtersSheet
        Column {
            id: sheetBody
            objectName: "filters-sheet"
            property var sheet
            readonly property kitInsets pad: AppSheets.scrollPaddingOf(0)
            // The kit's sheet hands its body nothing but itself, so the bar is reached by id.
            readonly property var shown: root.shownFilters // qmllint disable unqualified
            leftPadding: pad.left
            rightPadding: pad.right
            bottomPadding: pad.bottom
            width: parent ? parent.width : 0
            Text {
                text: Catalog.strings.commonFilters
                textFormat: Text.PlainText
                font: Theme.titleLarge.font
                color: Theme.onSurface
            }
            Item { width: 1; height: 16 }
            Flow {
                width: sheetBody.width - sheetBody.leftPadding - sheetBody.rightPadding
                spacing: 8
                Repeater { model: sheetBody.shown; delegate: Loader {
                    required property var modelData
                    sourceComponent: modelData.piece
                    onLoaded: if (modelData.host && item.hasOwnProperty("host")) item.host = modelData.host
                } }
            }
            Item { width: 1; height: 24 }
        }
    }

    // A fade over one end of the scrolling filters.
    component ScrollCue: Rectangle {
        property bool trailingEnd: false
        width: 28
        z: 1
        rotation: trailingEnd ? 0 : 180
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: Theme.withOpacity(Theme.background, 0) }
            GradientStop { position: 1; color: Theme.background }
        }
    }

    // Collapsed: the search field, the filters button and the trailing controls in one row, the
    // search taking the free width; the active filters' chips wrap below.
    Column {
        id: collapsedColumn
        visible: root.layoutMode === "collapsed"
        width: root.width
        spacing: 0
        RowLayout {
            width: parent.width
            spacing: 8
            Loader {
                active: root.layoutMode === "collapsed"
                Layout.fillWidth: true
                Layout.minimumWidth: 0
                sourceComponent: root.leading
                onLoaded: root.handOver(item)
            }
            // An outlined icon button, or an outlined button with the active filters' label.
            AppOutlinedButton {
                key: root.showFiltersButton ? "library-filters" : ""
                visible: root.showFiltersButton
                icon: "tune"
                iconSize: label !== "" ? 18 : 22
                minimumWidth: 44
                horizontalPadding: label !== "" ? 12 : 11
                label: root.activeFiltersLabel
                tooltip: label !== "" ? "" : Catalog.strings.commonFilters
                onActivated: root.openFilters()
            }
            Repeater {
                model: root.layoutMode === "collapsed" ? root.shownTrailing : []
                delegate: Loader {
                    required property var modelData
                    sourceComponent: modelData.piece
                    onLoaded: if (modelData.host && item.hasOwnProperty("host")) item.host = modelData.host
                }
            }
        }
        Item { visible: root.chips.length > 0; width: 1; height: 12 }
        Flow {
            objectName: "library-filter-chips"
            visible: root.chips.length > 0
            width: parent.width
            spacing: 8
            Repeater {
                model: root.layoutMode === "collapsed" ? root.shownChips : []
                delegate: Loader {
                    required property var modelData
                    sourceComponent: modelData.piece
                    onLoaded: if (modelData.host && item.hasOwnProperty("host")) item.host = modelData.host
                }
            }
        }
    }

    // Stacked: the search field above a wrap of the filters and the trailing controls.
    Column {
        id: stackedColumn
        visible: root.layoutMode === "stacked"
        width: root.width
        spacing: 12
        Loader { active: root.layoutMode === "stacked"; width: parent.width; sourceComponent: root.leading; onLoaded: root.handOver(item) }
        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: root.layoutMode === "stacked" ? root.shownFilters.concat(root.shownTrailing) : []
                delegate: Loader {
                    required property var modelData
                    sourceComponent: modelData.piece
                    onLoaded: if (modelData.host && item.hasOwnProperty("host")) item.host = modelData.host
                }
            }
        }
    }

    // Scrolling: two shares of the width for the search field, three for the scrolling filters; the
    // filters take more while the search keeps its minimum, so a row that fits never scrolls. The
    // trailing controls (the layout toggle among them) stand after it, always whole. A search whose
    // hint needs more takes it from the filters, up to its two fifths of the whole row.
    RowLayout {
        id: scrollingRow
        visible: root.layoutMode === "scrolling"
        width: root.width
        spacing: 12
        readonly property real shared: width - 12 - (trailingRow.visible ? trailingRow.implicitWidth + 12 : 0)
        readonly property real leadingWidth: Math.max(shared - Math.max(shared * 3 / 5, Math.min(scrollRow.implicitWidth, shared - root.leadingMinWidth)),
                                                      Math.min(root.leadingNeed, (width - 12) * 2 / 5))
        readonly property real filtersWidth: shared - leadingWidth
        Loader { active: root.layoutMode === "scrolling"; Layout.preferredWidth: scrollingRow.leadingWidth; sourceComponent: root.leading; onLoaded: root.handOver(item) }
        Flickable {
            id: filterScroll
            objectName: "library-filter-scroll"
            Layout.preferredWidth: scrollingRow.filtersWidth
            Layout.preferredHeight: scrollRow.implicitHeight
            contentWidth: scrollRow.implicitWidth
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            // The row fades out at an end that hides more filters, so it reads as one that scrolls.
            ScrollCue {
                objectName: "library-filter-more-before"
                parent: filterScroll
                height: filterScroll.height
                visible: filterScroll.contentX > 1
            }
            ScrollCue {
                objectName: "library-filter-more-after"
                parent: filterScroll
                x: filterScroll.width - width
                height: filterScroll.height
                trailingEnd: true
                visible: filterScroll.contentX + filterScroll.width < filterScroll.contentWidth - 1
            }
            Row {
                id: scrollRow
                spacing: 8
                Repeater {
                    model: root.layoutMode === "scrolling" ? root.shownFilters : []
                    delegate: Loader {
                    required property var modelData
                    sourceComponent: modelData.piece
                    onLoaded: if (modelData.host && item.hasOwnProperty("host")) item.host = modelData.host
                }
                }
            }
        }
        Row {
            id: trailingRow
            objectName: "library-filter-trailing"
            visible: root.trailing.length > 0
            spacing: 8
            Repeater {
                model: root.layoutMode === "scrolling" ? root.shownTrailing : []
                delegate: Loader {
                    required property var modelData
                    sourceComponent: modelData.piece
                    onLoaded: if (modelData.host && item.hasOwnProperty("host")) item.host = modelData.host
                }
            }
        }
    }

    // Row: the search field taking the free width, then the filters and the trailing controls.
    RowLayout {
        id: plainRow
        visible: root.layoutMode === "row"
        width: root.width
        spacing: 8
        Loader { active: root.layoutMode === "row"; Layout.fillWidth: true; Layout.rightMargin: 4; sourceComponent: root.leading; onLoaded: root.handOver(item) }
        Repeater {
            model: root.layoutMode === "row" ? root.shownFilters.concat(root.shownTrailing) : []
            delegate: Loader {
                    required property var modelData
                    sourceComponent: modelData.piece
                    onLoaded: if (modelData.host && item.hasOwnProperty("host")) item.host = modelData.host
                }
        }
    }
}
