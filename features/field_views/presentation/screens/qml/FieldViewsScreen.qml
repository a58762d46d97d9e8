// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import QtQuick.Dialogs
import QtQuick.Window
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.FieldViews

// The field views library: the page header with its tabs, the browse panel with search, filters,
// sort, layout and cards, and on wider screens the selected view's live preview with its action
// card. The whole view state lives in the location's query.
Item {
    id: screen
    objectName: "field-views-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var model: FieldViewsScreens.library(screen)
    readonly property var header: model.header
    readonly property var browse: model.browse
    readonly property var selection: model.selection
    readonly property bool phoneChrome: AppUi.usePhoneLandscapeChrome || AppUi.useBottomNavigation
    readonly property bool landscapeChrome: AppUi.usePhoneLandscapeChrome
    readonly property bool expanded: AppUi.widthClass === "expanded"
    // The preview beside the browse panel only in an expanded desktop window; tablets take the column.
    readonly property bool twoPane: expanded && AppUi.formFactor !== "tablet" && !phoneChrome
    readonly property bool listLayout: browse.layout === "list"
    readonly property var chips: ["all", "goalA", "goalB", "fullField", "topDown", "perspective"]

    function readRoute() {
        const names = Object.keys(query || {})
        model.readRoute(names, names.map(name => String(query[name])))
    }
    onQueryChanged: readRoute()
    onPhoneChromeChanged: model.phoneChrome = phoneChrome
    Component.onCompleted: {
        model.phoneChrome = phoneChrome
        readRoute()
    }
    // The page lies on the window, so it leaves with the library.
    Component.onDestruction: if (fullscreenPage) fullscreenPage.destroy()

    Connections {
        target: screen.model
        function onToastRequested(text, error) { AppToast.show(screen, text, error ? "error" : "check-circle") }
        function onNameRequested(prefill) { nameDialog.open(prefill) }
        function onDeleteRequested(displayName) { deleteDialog.open(displayName) }
        function onPickRequested() { imagePicker.open() }
        function onFullscreenRequested(page) {
            if (screen.fullscreenPage) screen.fullscreenPage.destroy()
            screen.fullscreenPage = fullscreenComponent.createObject(screen.Window.contentItem, { model: page })
        }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // The page header: title, create actions and the two tabs.
    AppPageHeader {
        id: pageHeader
        objectName: "field-views-header"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: Catalog.strings.fieldViewsTitle
        subtitle: Catalog.strings.fieldViewsSubtitle
        compact: screen.phoneChrome
        medium: !screen.expanded
        showLogo: AppUi.useBottomNavigation
        showSettings: screen.phoneChrome
        showDivider: true
        readonly property bool dense: screen.phoneChrome || !screen.expanded
        readonly property bool writable: screen.header.canWrite && !screen.header.loading
        actions: [
            // Dense, a square icon button; otherwise the icon with its label.
            Component {
                AppOutlinedButton {
                    key: "field-views-import"
                    visible: pageHeader.writable // qmllint disable unqualified
                    icon: "download"
                    label: pageHeader.dense ? "" : Catalog.strings.fieldViewsImport // qmllint disable unqualified
                    tooltip: pageHeader.dense ? Catalog.strings.fieldViewsImport : "" // qmllint disable unqualified
                    horizontalPadding: pageHeader.dense ? 12 : 16 // qmllint disable unqualified
                    minimumWidth: 44
                    minimumHeight: pageHeader.dense ? 44 : 52 // qmllint disable unqualified
                    onActivated: screen.model.importPhoto() // qmllint disable unqualified
                }
            },
            Component {
                AppGradientButton {
                    key: "field-views-create"
                    visible: pageHeader.writable // qmllint disable unqualified
                    icon: "add"
                    minimumHeight: pageHeader.dense ? 44 : 52 // qmllint disable unqualified
                    leftPadding: screen.phoneChrome ? 12 : 22 // qmllint disable unqualified
                    label: screen.phoneChrome ? Catalog.strings.fieldViewsNewPhone // qmllint disable unqualified
                         : !screen.expanded ? Catalog.strings.fieldViewsNew : Catalog.strings.fieldViewsNewCustom
                    onActivated: screen.model.create() // qmllint disable unqualified
                }
            }
        ]
        // The two tabs, scrolling sideways when they do not fit.
        bottomItem: Component {
            Flickable {
                id: tabStrip
                // Built by the header's Loader: Qt 6.4 hands such a component no properties before its bindings run.
                readonly property FieldViewsScreen host: screen // qmllint disable unqualified
                height: tabsRow.height
                contentWidth: tabsRow.width
                flickableDirection: Flickable.HorizontalFlick
                boundsBehavior: Flickable.StopAtBounds
                clip: true
                Row {
                    id: tabsRow
                    spacing: tabStrip.host.phoneChrome ? 16 : 36
                    Repeater {
                        model: [
                            { tab: "presets", label: Catalog.strings.fieldViewsPresetLibrary, count: tabStrip.host.header.presetCount },
                            { tab: "mine", label: Catalog.strings.fieldViewsMyViews, count: screen.header.mineCount }
                        ]
                        delegate: Item {
                            id: tabItem
                            // A delegate: the screen comes only through this.
                            readonly property FieldViewsScreen host: screen // qmllint disable unqualified
                            required property var modelData
                            readonly property bool selected: tabItem.host.header.tab === modelData.tab
                            // Compact on an upright phone, the underline as wide as the label sideways.
                            readonly property bool compactStyle: tabItem.host.phoneChrome && !tabItem.host.landscapeChrome
                            readonly property bool stretched: tabItem.host.landscapeChrome
                            objectName: "field-views-tab-" + modelData.tab
                            width: Math.max(tabLabel.implicitWidth + 12, stretched ? 0 : compactStyle ? 64 : 88)
                            height: Math.max(44, underline.y + underline.height)
                            Label {
                                id: tabLabel
                                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: tabItem.compactStyle ? 4 : 8 }
                                text: tabItem.modelData.label + (screen.phoneChrome ? " " : "")
                                font.pixelSize: Theme.labelLarge.font.pixelSize + 1
                                font.weight: tabItem.selected ? Font.DemiBold : Font.Medium
                                color: tabItem.selected ? Theme.onSurface : Theme.mutedText
                                textFormat: Text.PlainText
                                Label {
                                    anchors { left: parent.right; baseline: parent.baseline }
                                    visible: tabItem.host.phoneChrome
                                    text: String(tabItem.modelData.count)
                                    font.pixelSize: parent.font.pixelSize
                                    font.weight: Font.Medium
                                    color: Theme.mutedText
                                    textFormat: Text.PlainText
                                }
                            }
                            // A 3-px bar with rounded upper corners.
                            Item {
                                id: underline
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: tabLabel.y + tabLabel.height + (tabItem.compactStyle || tabItem.stretched ? 6 : 10)
                                width: tabItem.stretched ? tabLabel.implicitWidth : tabItem.compactStyle ? 64 : 88
                                height: 3
                                clip: true
                                Rectangle {
                                    width: parent.width
                                    height: 6
                                    radius: 3
                                    color: tabItem.selected ? Theme.primary : "transparent"
                                }
                            }
                            TapHandler {
                                enabled: !tabItem.host.header.loading
                                onTapped: tabItem.host.model.chooseTab(tabItem.modelData.tab)
                            }
                        }
                    }
                }
            }
        }
    }

    // The loading shell: six placeholder cards.
    Grid {
        objectName: "field-views-loading"
        visible: screen.header.loading
        anchors { left: parent.left; right: parent.right; top: pageHeader.bottom; margins: 16 }
        columns: 3
        spacing: 12
        Repeater {
            model: 6
            delegate: FieldViewCardSkeleton {
                // Three to a row of the grid, which stands 16 in from the screen's sides.
                width: parent ? (parent.width - 24) / 3 : 0
                height: 184
            }
        }
    }

    Label {
        objectName: "field-views-load-error"
        visible: screen.header.loadError !== ""
        anchors.centerIn: parent
        text: screen.header.loadError
        color: Theme.error
        textFormat: Text.PlainText
    }

    // The workspace area.
    Item {
        id: workspace
        visible: !screen.header.loading && screen.header.loadError === ""
        anchors { left: parent.left; right: parent.right; top: pageHeader.bottom; bottom: parent.bottom }

        // Expanded: preview and action card on the left, the browse panel on the right.
        Item {
            visible: screen.twoPane
            anchors { fill: parent; leftMargin: 16; topMargin: 16; rightMargin: 18; bottomMargin: 4 }

            Item {
                id: previewColumn
                anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
                width: (parent.width - 18) * 126 / 226
                visible: screen.selection.present

                FieldViewPreviewPanel {
                    id: previewPanel
                    anchors { left: parent.left; right: parent.right; top: parent.top; bottom: actionCard.top; bottomMargin: 16 }
                    model: screen.model
                    selection: screen.selection
                }
                FieldViewActionCard {
                    id: actionCard
                    anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                    model: screen.model
                    selection: screen.selection
                    canEdit: screen.header.canWrite
                    phone: false
                }
            }

            FieldViewBrowsePanel {
                objectName: "field-views-browse-expanded"
                anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
                width: (parent.width - 18) * 100 / 226
                screen: screen
            }
        }

        // Compact and medium widths on a desktop or tablet: one scrolling column.
        Flickable {
            visible: !screen.twoPane && !screen.phoneChrome
            anchors.fill: parent
            contentHeight: compactColumn.implicitHeight + 32
            clip: true
            Column {
                id: compactColumn
                x: 16
                y: 16
                width: parent.width - 32
                spacing: 16
                FieldViewPreviewPanel {
                    visible: screen.selection.present
                    width: parent.width
                    height: width / 1.6
                    model: screen.model
                    selection: screen.selection
                }
                FieldViewActionCard {
                    visible: screen.selection.present
                    width: parent.width
                    model: screen.model
                    selection: screen.selection
                    canEdit: screen.header.canWrite
                    phone: false
                }
                FieldViewBrowsePanel {
                    objectName: "field-views-browse-column"
                    width: parent.width
                    height: 640
                    screen: screen
                }
            }
        }

        // Phone chrome: the list alone.
        FieldViewBrowsePanel {
            objectName: "field-views-browse-phone"
            visible: screen.phoneChrome
            anchors { fill: parent; leftMargin: 24; topMargin: 16; rightMargin: 24; bottomMargin: 24 }
            screen: screen
            phone: true
        }
    }

    // The full-screen page, pushed over the whole window; Back or its close button pops it.
    Component {
        id: fullscreenComponent
        FieldViewFullscreenPage {}
    }
    property var fullscreenPage: null

    FileDialog {
        id: imagePicker
        objectName: "field-views-image-picker"
        title: Catalog.strings.fieldViewsImport
        nameFilters: [screen.model.imageNameFilter]
        onAccepted: screen.model.answerPick(String(selectedFile))
        onRejected: screen.model.answerPick("")
    }
    FilePickerTheme { dialog: imagePicker }

    FieldViewNameDialog {
        id: nameDialog
        onAnswered: (text, accepted) => screen.model.answerName(text, accepted)
    }

    Dialog {
        id: deleteDialog
        objectName: "field-views-delete-dialog"
        property string viewName
        function open(name) {
            viewName = name
            visible = true
        }
        anchors.centerIn: parent
        modal: true
        title: Catalog.strings.fieldViewsDeleteTitle
        Label {
            text: Catalog.strings.fieldViewsWillBeRemoved(deleteDialog.viewName)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
        }
        footer: Row {
            spacing: 12
            padding: 12
            layoutDirection: Qt.RightToLeft
            Button {
                objectName: "field-views-delete-confirm"
                text: Catalog.strings.commonDelete
                onClicked: {
                    deleteDialog.close()
                    screen.model.answerDelete(true)
                }
            }
            Button {
                variant: "text"
                text: Catalog.strings.commonCancel
                onClicked: {
                    deleteDialog.close()
                    screen.model.answerDelete(false)
                }
            }
        }
        onRejected: screen.model.answerDelete(false)
    }
}
