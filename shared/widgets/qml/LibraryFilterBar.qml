// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import QtQuick.Controls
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
    /// gives it that much, up to two fifths of the row; collapsed, the field stands on a row of its
    /// own above the buttons when the row beside them is narrower.
    property real leadingNeed: 0
    /// Off, the filters button emits `filtersRequested` instead of opening the sheet.
    property bool opensSheet: true

    readonly property string layoutMode: collapsed ? "collapsed" : stacked ? "stacked" : scrolling ? "scrolling" : "row"
    readonly property bool showFiltersButton: filters.length > 0 || !opensSheet

    signal filtersRequested()

    objectName: "library-filter-bar"
    implicitHeight: loader.item ? loader.item.implicitHeight : 44 // qmllint disable type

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
            readonly property var shown: Array.from(root.filters) // qmllint disable unqualified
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
                Repeater { model: sheetBody.shown; delegate: Loader { required property var modelData; sourceComponent: modelData } }
            }
            Item { width: 1; height: 24 }
        }
    }

    Component {
        id: filtersButton
        AbstractButton {
            id: button
            objectName: "library-filters"
            implicitHeight: 44
            implicitWidth: root.activeFiltersLabel !== "" ? buttonRow.implicitWidth + 24 : 44 // qmllint disable unqualified
            hoverEnabled: true
            onClicked: root.openFilters() // qmllint disable unqualified
            ToolTip.visible: hovered && root.activeFiltersLabel === "" // qmllint disable unqualified
            ToolTip.text: Catalog.strings.commonFilters
            Accessible.name: root.activeFiltersLabel !== "" ? root.activeFiltersLabel : Catalog.strings.commonFilters // qmllint disable unqualified
            background: Rectangle {
                radius: root.activeFiltersLabel !== "" ? 8 : 22 // qmllint disable unqualified
                color: button.down ? Theme.menuItemOverlay : "transparent"
                border.width: 1
                border.color: Theme.controlBorder
            }
            contentItem: Item { // qmllint disable deferred-property-id
                Row {
                    id: buttonRow
                    anchors.centerIn: parent
                    spacing: 8
                    KitIcon { anchors.verticalCenter: parent.verticalCenter; width: root.activeFiltersLabel !== "" ? 18 : 22; height: width; name: "tune"; color: Theme.onSurface } // qmllint disable unqualified
                    Text {
                        visible: root.activeFiltersLabel !== "" // qmllint disable unqualified
                        anchors.verticalCenter: parent.verticalCenter
                        text: root.activeFiltersLabel // qmllint disable unqualified
                        textFormat: Text.PlainText
                        font: Theme.labelLarge.font
                        color: Theme.onSurface
                    }
                }
            }
        }
    }

    Loader {
        id: loader
        width: root.width
        sourceComponent: root.layoutMode === "collapsed" ? collapsedLayout
                         : root.layoutMode === "stacked" ? stackedLayout
                         : root.layoutMode === "scrolling" ? scrollingLayout : rowLayout
    }

    Component {
        id: collapsedLayout
        Column {
            id: collapsedColumn
            width: root.width // qmllint disable unqualified
            spacing: 0
            readonly property bool wraps: root.leadingNeed > 0 && root.leadingNeed + 8 + buttons.implicitWidth > width // qmllint disable unqualified
            Loader { active: collapsedColumn.wraps; visible: active; width: parent.width; sourceComponent: root.leading } // qmllint disable unqualified
            Item { visible: collapsedColumn.wraps; width: 1; height: 12 }
            RowLayout {
                width: parent.width
                spacing: 8
                Loader { active: !collapsedColumn.wraps; visible: active; Layout.fillWidth: true; sourceComponent: root.leading } // qmllint disable unqualified
                Item { visible: collapsedColumn.wraps; Layout.fillWidth: true; implicitHeight: 1 }
                Row {
                    id: buttons
                    spacing: 8
                    Loader { active: root.showFiltersButton; visible: active; sourceComponent: filtersButton } // qmllint disable unqualified
                    Repeater { model: root.trailing.length; delegate: Loader { required property int index; sourceComponent: root.trailing[index] } } // qmllint disable unqualified
                }
            }
            Item { visible: root.chips.length > 0; width: 1; height: 12 } // qmllint disable unqualified
            Flow {
                objectName: "library-filter-chips"
                visible: root.chips.length > 0 // qmllint disable unqualified
                width: parent.width
                spacing: 8
                Repeater { model: root.chips.length; delegate: Loader { required property int index; sourceComponent: root.chips[index] } } // qmllint disable unqualified
            }
        }
    }
    Component {
        id: stackedLayout
        Column {
            width: root.width // qmllint disable unqualified
            spacing: 12
            Loader { width: parent.width; sourceComponent: root.leading } // qmllint disable unqualified
            Flow {
                width: parent.width
                spacing: 8
                Repeater { model: root.filters.length; delegate: Loader { required property int index; sourceComponent: root.filters[index] } } // qmllint disable unqualified
                Repeater { model: root.trailing.length; delegate: Loader { required property int index; sourceComponent: root.trailing[index] } } // qmllint disable unqualified
            }
        }
    }
    Component {
        id: scrollingLayout
        RowLayout {
            id: scrollingRow
            width: root.width // qmllint disable unqualified
            spacing: 12
            // Two shares of the width for the search field, three for the scrolling filters; the
            // filters take more while the search keeps its minimum, so a row that fits never scrolls.
            // The trailing controls (the layout toggle among them) stand after it, always whole.
            // A search whose hint needs more takes it from the filters, up to its two fifths of the
            // whole row.
            readonly property real shared: width - 12 - (trailingRow.visible ? trailingRow.implicitWidth + 12 : 0)
            readonly property real leadingWidth: Math.max(shared - Math.max(shared * 3 / 5, Math.min(scrollRow.implicitWidth, shared - root.leadingMinWidth)), // qmllint disable unqualified
                                                          Math.min(root.leadingNeed, (width - 12) * 2 / 5)) // qmllint disable unqualified
            readonly property real filtersWidth: shared - leadingWidth
            Loader { Layout.preferredWidth: scrollingRow.leadingWidth; sourceComponent: root.leading } // qmllint disable unqualified
            Flickable {
                objectName: "library-filter-scroll"
                Layout.preferredWidth: scrollingRow.filtersWidth
                Layout.preferredHeight: scrollRow.implicitHeight
                contentWidth: scrollRow.implicitWidth
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: scrollRow
                    spacing: 8
                    Repeater { model: root.filters.length; delegate: Loader { required property int index; sourceComponent: root.filters[index] } } // qmllint disable unqualified
                }
            }
            Row {
                id: trailingRow
                objectName: "library-filter-trailing"
                visible: root.trailing.length > 0 // qmllint disable unqualified
                spacing: 8
                Repeater { model: root.trailing.length; delegate: Loader { required property int index; sourceComponent: root.trailing[index] } } // qmllint disable unqualified
            }
        }
    }
    Component {
        id: rowLayout
        RowLayout {
            width: root.width // qmllint disable unqualified
            spacing: 0
            Loader { Layout.fillWidth: true; sourceComponent: root.leading } // qmllint disable unqualified
            Item { width: 12; height: 1 }
            Repeater { model: root.filters.length; delegate: Row { required property int index; Loader { sourceComponent: root.filters[index] } Item { width: 8; height: 1 } } } // qmllint disable unqualified
            Repeater { model: root.trailing.length; delegate: Row { required property int index; Loader { sourceComponent: root.trailing[index] } Item { width: 8; height: 1 } } } // qmllint disable unqualified
        }
    }
}
