// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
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

    readonly property var model: FieldViewsScreens.library()
    readonly property var header: model.header
    readonly property var browse: model.browse
    readonly property var selection: model.selection
    readonly property bool phoneChrome: AppUi.usePhoneLandscapeChrome || AppUi.useBottomNavigation
    readonly property bool landscapeChrome: AppUi.usePhoneLandscapeChrome
    readonly property bool expanded: width > 1023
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

    Connections {
        target: screen.model
        function onToastRequested(text, error) { AppToast.show(screen, text, error ? "error" : "check-circle") }
        function onNameRequested(prefill) { nameDialog.open(prefill) }
        function onDeleteRequested(displayName) { deleteDialog.open(displayName) }
        function onPickRequested() { imagePicker.pick() }
        function onFullscreenRequested(viewId) { fullscreenPage.visible = true }
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    // The page header: title, create actions and the two tabs.
    Item {
        id: pageHeader
        objectName: "field-views-header"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: headerColumn.implicitHeight + 8

        Column {
            id: headerColumn
            anchors { left: parent.left; right: parent.right; top: parent.top }
            anchors.leftMargin: screen.phoneChrome ? 16 : 36
            anchors.rightMargin: screen.phoneChrome ? 16 : 32
            anchors.topMargin: screen.phoneChrome ? 8 : 24
            spacing: screen.phoneChrome ? 4 : 10

            Item {
                width: parent.width
                height: Math.max(titleColumn.implicitHeight, actions.implicitHeight)

                Column {
                    id: titleColumn
                    anchors { left: parent.left; right: trailing.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
                    spacing: 4
                    Label {
                        objectName: "field-views-title"
                        width: parent.width
                        text: Catalog.strings.fieldViewsTitle
                        font: screen.phoneChrome ? Theme.titleLarge.font : Theme.headlineMedium.font
                        color: Theme.onSurface
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                    Label {
                        visible: !screen.phoneChrome
                        width: parent.width
                        text: Catalog.strings.fieldViewsSubtitle
                        font: Theme.bodyMedium.font
                        color: Theme.mutedText
                        elide: Text.ElideRight
                        textFormat: Text.PlainText
                    }
                }

                Row {
                    id: trailing
                    anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                    spacing: 8
                    PhoneSettingsButton {
                        visible: screen.phoneChrome
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Row {
                        id: actions
                        anchors.verticalCenter: parent.verticalCenter
                        spacing: screen.phoneChrome || !screen.expanded ? 8 : 12
                        visible: screen.header.canWrite && !screen.header.loading
                        // Dense, a square icon button; otherwise the icon with its label.
                        AppOutlinedButton {
                            key: "field-views-import"
                            readonly property bool dense: screen.phoneChrome || !screen.expanded
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "download"
                            label: dense ? "" : Catalog.strings.fieldViewsImport
                            tooltip: dense ? Catalog.strings.fieldViewsImport : ""
                            horizontalPadding: dense ? 12 : 16
                            minimumWidth: 44
                            minimumHeight: dense ? 44 : 52
                            onActivated: screen.model.importPhoto()
                        }
                        AppGradientButton {
                            key: "field-views-create"
                            icon: "add"
                            minimumHeight: screen.phoneChrome || !screen.expanded ? 44 : 52
                            leftPadding: screen.phoneChrome ? 12 : 22
                            label: screen.phoneChrome ? Catalog.strings.fieldViewsNewPhone
                                 : !screen.expanded ? Catalog.strings.fieldViewsNew : Catalog.strings.fieldViewsNewCustom
                            onActivated: screen.model.create()
                        }
                    }
                }
            }

            Row {
                spacing: screen.phoneChrome ? 16 : 36
                Repeater {
                    model: [
                        { tab: "presets", label: Catalog.strings.fieldViewsPresetLibrary, count: screen.header.presetCount },
                        { tab: "mine", label: Catalog.strings.fieldViewsMyViews, count: screen.header.mineCount }
                    ]
                    delegate: Item {
                        id: tabItem
                        required property var modelData
                        readonly property bool selected: screen.header.tab === modelData.tab
                        objectName: "field-views-tab-" + modelData.tab
                        width: Math.max(tabLabel.implicitWidth + 12, 64)
                        height: 44
                        Label {
                            id: tabLabel
                            anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 8 }
                            text: tabItem.modelData.label + (screen.phoneChrome ? " " + tabItem.modelData.count : "")
                            font.pixelSize: Theme.labelLarge.font.pixelSize + 1
                            font.weight: tabItem.selected ? Font.DemiBold : Font.Medium
                            color: tabItem.selected ? Theme.onSurface : Theme.mutedText
                            textFormat: Text.PlainText
                        }
                        Rectangle {
                            anchors { horizontalCenter: parent.horizontalCenter; top: tabLabel.bottom; topMargin: screen.phoneChrome ? 6 : 10 }
                            width: screen.phoneChrome ? 64 : 88
                            height: 3
                            radius: 1.5
                            color: tabItem.selected ? Theme.primary : "transparent"
                        }
                        TapHandler {
                            enabled: !screen.header.loading
                            onTapped: screen.model.chooseTab(tabItem.modelData.tab)
                        }
                    }
                }
            }
        }

        Rectangle {
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: 1
            color: Theme.divider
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
                width: (screen.width - 32 - 24) / 3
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
            visible: screen.expanded && !screen.phoneChrome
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
            visible: !screen.expanded && !screen.phoneChrome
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
            anchors { fill: parent; leftMargin: screen.landscapeChrome ? 16 : 24; topMargin: 16; rightMargin: screen.landscapeChrome ? 16 : 24; bottomMargin: 24 }
            screen: screen
            phone: true
        }
    }

    // The full-screen preview.
    Rectangle {
        id: fullscreenPage
        objectName: "field-view-fullscreen"
        visible: false
        anchors.fill: parent
        color: Theme.background
        AppToolbar {
            id: fullscreenBar
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: 56
            title: screen.selection.name
            leading: Component {
                ToolIconButton {
                    key: "field-view-fullscreen-back"
                    icon: "close"
                    label: Catalog.strings.commonBack
                    onActivated: {
                        fullscreenPage.visible = false
                        screen.model.fullscreenClosed()
                    }
                }
            }
        }
        FieldViewPreviewPanel {
            anchors { left: parent.left; right: parent.right; top: fullscreenBar.bottom; bottom: parent.bottom; margins: 12 }
            model: screen.model
            selection: screen.selection
            showHelp: false
            onFullscreenToggled: {
                fullscreenPage.visible = false
                screen.model.fullscreenClosed()
            }
        }
    }

    FieldViewImagePicker {
        id: imagePicker
        onAnswered: path => screen.model.answerPick(path)
    }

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
                flat: true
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
