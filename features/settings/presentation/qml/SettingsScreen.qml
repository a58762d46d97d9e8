// The pane bodies are components built by two loaders (a phone card's and the split's pane) and
// read this screen's model; this Qt cannot bind a loaded component to its creator, so the linter
// is told at each such line.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.Orientation
import Corvane.Settings

// The route "/settings": on the phone one list of section cards, elsewhere the sidebar of panes
// and the selected pane's detail, with the search box on the desktop.
Item {
    id: screen
    objectName: "settings-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location
    /// Filled by the workspace management at merge: the switcher and the rename, delete and leave
    /// tiles. Shows nothing while it is empty.
    property Component workspaceSlot: null
    /// A snackbar for the workspace slot's controls.
    function showSnackbar(message) { snackbar.show(message) }

    readonly property SettingsScreenModel model: SettingsScreens.screen(screen)
    readonly property string formFactor: AppUi.formFactor
    readonly property bool phone: screen.formFactor === "phone"
    readonly property bool desktop: screen.formFactor === "desktop"
    /// The section list of the phone: on a phone, and in any window too narrow for the sidebar and
    /// a pane side by side.
    readonly property bool listed: screen.phone || AppUi.widthClass === "compact"
    /// Each pane's icon in the sidebar.
    readonly property var paneIcons: ({
        appearance: "monitor", language: "translate", board: "sliders", sports: "key",
        workspace: "workspaces", people: "people", account: "person", diagnostics: "monitor-heart"
    })

    onQueryChanged: screen.model.need = screen.query && screen.query.need ? screen.query.need : ""
    Component.onDestruction: screen.model.close()

    Rectangle { anchors.fill: parent; color: Theme.background }

    // On a phone the whole screen stays upright while shown; elsewhere the lock holds nothing.
    PhonePortraitLock {} // qmllint disable property

    // The app bar: the title, the phone's back button, the desktop's search box.
    Item {
        id: bar
        width: parent.width
        height: 56
        ToolIconButton {
            key: "settings-back"
            visible: screen.phone
            x: 4
            anchors.verticalCenter: parent.verticalCenter
            icon: "arrow-back"
            label: Catalog.strings.commonBack
            onActivated: SettingsScreens.back("/matches")
        }
        Text {
            objectName: "settings-title"
            x: screen.phone ? 52 : 24
            anchors.verticalCenter: parent.verticalCenter
            text: Catalog.strings.settingsTitle
            textFormat: Text.PlainText
            font: Theme.titleLarge.font
            color: Theme.onSurface
        }
        SearchField {
            id: search
            objectName: "settings-search"
            visible: screen.desktop && !screen.listed
            // Dense: the 220 of the field hold the longest hint ("Einstellungen durchsuchen").
            width: 220
            implicitHeight: 40
            topPadding: 8
            bottomPadding: 8
            leftPadding: 34
            rightPadding: 10
            iconSize: 16
            font: Theme.bodySmall.font
            anchors { right: parent.right; rightMargin: 16; verticalCenter: parent.verticalCenter }
            placeholderText: Catalog.strings.settingsSearch
            onTextChanged: screen.model.query = search.text
        }
    }

    // Pane and section bodies, shared by both forms.
    Component {
        id: themeControl
        AppSegmentedControl {
            key: "settings-theme-control"
            segments: [
                { value: 2, label: Catalog.strings.settingsThemeSystem },
                { value: 0, label: Catalog.strings.settingsThemeLight },
                { value: 1, label: Catalog.strings.settingsThemeDark }
            ]
            selected: screen.model.themeMode // qmllint disable unqualified
            onPicked: (value) => screen.model.setThemeMode(value)
        }
    }
    Component {
        id: languageList
        LanguageOptionsList {
            id: paneLanguages
            readonly property SettingsScreenModel screenModel: screen.model // qmllint disable unqualified
            options: paneLanguages.screenModel.languageOptions
            currentCode: paneLanguages.screenModel.localeCode
            onSelectedCode: (code) => screen.model.setLocaleCode(code)
        }
    }
    Component {
        id: boardDefaults
        BoardDefaultsSettings { showDescription: screen.listed } // qmllint disable unqualified
    }
    Component {
        id: sportsCard
        SportsDataCard {
            prompted: screen.model.prompted // qmllint disable unqualified
            bare: screen.listed // qmllint disable unqualified
            onSnackbarRequested: (message) => snackbar.show(message)
        }
    }
    Component {
        id: workspacePane
        Column {
            id: workspaceColumn
            readonly property Component slot: screen.workspaceSlot // qmllint disable unqualified
            readonly property SettingsScreenModel screenModel: screen.model // qmllint disable unqualified
            objectName: "settings-workspace-slot"
            width: parent ? parent.width : 360
            Loader {
                width: parent.width
                active: workspaceColumn.slot !== null
                sourceComponent: workspaceColumn.slot
            }
            Text {
                visible: workspaceColumn.slot === null
                width: parent.width
                text: workspaceColumn.screenModel.workspaceName
                textFormat: Text.PlainText
                font: Theme.titleSmall.font
                color: Theme.onSurface
            }
        }
    }
    Component {
        id: peopleRow
        ItemDelegate {
            objectName: "settings-people-row"
            width: parent ? parent.width : 360
            onClicked: SettingsScreens.push("/settings/people")
            contentItem: Column {
                spacing: 2
                Text {
                    text: Catalog.strings.settingsPeople
                    textFormat: Text.PlainText
                    font: Theme.bodyLarge.font
                    color: Theme.onSurface
                }
                Text {
                    text: screen.model.peopleSubtitle // qmllint disable unqualified
                    textFormat: Text.PlainText
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
            }
        }
    }
    Component {
        id: accountRows
        SettingsAccountRows {
            model: screen.model // qmllint disable unqualified
            onSnackbarRequested: (message) => snackbar.show(message)
        }
    }
    Component {
        id: diagnosticsView
        SyncDiagnosticsView {
            standalone: false
            onSnackbarRequested: (message) => snackbar.show(message)
        }
    }

    // The phone: section cards under their headings.
    Flickable {
        id: phoneList
        objectName: "settings-phone-list"
        visible: screen.listed
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }
        contentWidth: width
        contentHeight: phoneColumn.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: phoneColumn
            x: Math.max(16, (phoneList.width - 720) / 2)
            y: 16
            width: Math.min(720, phoneList.width - 32)
            spacing: 8

            SectionLabel { text: Catalog.strings.settingsAppPreferences }
            SettingsSectionCard {
                key: "settings-appearance"
                icon: screen.paneIcons.appearance
                title: Catalog.strings.settingsAppearance
                subtitle: screen.model.themeSubtitle
                expandable: true
                expanded: screen.model.appearanceOpen
                body: themeControl
                onTapped: screen.model.toggleSection("appearance")
            }
            SettingsSectionCard {
                key: "settings-language"
                icon: screen.paneIcons.language
                title: Catalog.strings.settingsLanguage
                subtitle: screen.model.languageLabel
                onTapped: screen.openLanguageSheet()
            }
            SectionLabel { topPadding: 16; text: Catalog.strings.settingsBoardSetup }
            SettingsSectionCard {
                key: "settings-board"
                icon: screen.paneIcons.board
                title: Catalog.strings.settingsBoardPreferencesTitle
                subtitle: screen.model.boardDefaultsLabel
                expandable: true
                expanded: screen.model.boardOpen
                body: boardDefaults
                onTapped: screen.model.toggleSection("board")
            }
            SectionLabel { topPadding: 16; text: Catalog.strings.settingsSportsData }
            SettingsSectionCard {
                key: "settings-sports-data"
                icon: screen.paneIcons.sports
                title: Catalog.strings.settingsSportsData
                subtitle: screen.model.sportsStatus
                expandable: true
                expanded: screen.model.sportsOpen
                body: sportsCard
                onTapped: screen.model.toggleSection("sports")
            }
            SectionLabel { topPadding: 16; text: Catalog.strings.settingsWorkspace }
            SettingsSectionCard {
                key: "settings-workspace"
                icon: screen.paneIcons.workspace
                title: Catalog.strings.settingsWorkspace
                subtitle: screen.model.workspaceName
                expandable: true
                expanded: screen.model.workspaceOpen
                body: workspacePane
                onTapped: screen.model.toggleSection("workspace")
            }
            SettingsSectionCard {
                key: "settings-people"
                icon: screen.paneIcons.people
                title: Catalog.strings.settingsPeople
                subtitle: screen.model.peopleSubtitle
                onTapped: SettingsScreens.push("/settings/people")
            }
            SectionLabel { topPadding: 16; text: Catalog.strings.settingsAccount }
            SettingsSectionCard {
                key: "settings-account"
                icon: screen.paneIcons.account
                title: Catalog.strings.settingsAccount
                subtitle: screen.model.accountLabel
                expandable: true
                expanded: screen.model.accountOpen
                body: accountRows
                onTapped: screen.model.toggleSection("account")
            }
            SectionLabel { topPadding: 16; text: Catalog.strings.settingsDiagnostics }
            SettingsSectionCard {
                key: "settings-diagnostics"
                icon: screen.paneIcons.diagnostics
                title: Catalog.strings.settingsSyncDiagnostics
                subtitle: Catalog.strings.settingsDiagnosticsDescription
                onTapped: SettingsScreens.push("/settings/diagnostics")
            }
            Item {
                width: parent.width
                height: 100
                AppLogo { anchors.centerIn: parent; logoHeight: 36 }
            }
        }
    }

    // Tablet and desktop: the sidebar and the selected pane's detail.
    Item {
        id: split
        objectName: "settings-split"
        visible: !screen.listed
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom }

        Rectangle {
            id: sidebar
            width: screen.model.sidebarWidth(screen.desktop, split.width)
            height: parent.height
            color: Theme.surfaceContainer
            Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: Theme.outline }

            SettingsSidebar {
                id: panes
                objectName: "settings-sidebar"
                anchors { fill: parent; leftMargin: 12; rightMargin: 12; topMargin: 16; bottomMargin: 24 }
                screenModel: screen.model
                filledSelection: !screen.desktop
                paneIcons: screen.paneIcons
            }
        }

        Item {
            id: detail
            objectName: "settings-detail"
            anchors { left: sidebar.right; right: parent.right; top: parent.top; bottom: parent.bottom }

            Column {
                id: detailHeader
                x: 24
                y: 24
                width: parent.width - 48
                spacing: 8
                Text {
                    objectName: "settings-detail-title"
                    width: parent.width
                    text: screen.model.detailTitle
                    textFormat: Text.PlainText
                    font: Theme.headlineSmall.font
                    color: Theme.onSurface
                }
                Text {
                    width: parent.width
                    text: screen.model.detailDescription
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.bodyMedium.font
                    color: Theme.mutedText
                }
            }

            Loader {
                id: diagnosticsLoader
                anchors { left: parent.left; right: parent.right; top: detailHeader.bottom; topMargin: 16; bottom: note.top }
                active: screen.model.pane === "diagnostics" && !screen.listed
                sourceComponent: diagnosticsView
            }

            Flickable {
                id: paneScroller
                visible: screen.model.pane !== "diagnostics"
                anchors { left: parent.left; right: parent.right; top: detailHeader.bottom; topMargin: 16; bottom: note.top }
                contentWidth: width
                contentHeight: paneCard.height + 16
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Rectangle {
                    id: paneCard
                    x: 24
                    width: paneScroller.width - 48
                    // The sports card frames itself.
                    readonly property bool framed: screen.model.pane !== "sports"
                    height: paneBody.height + (framed ? 32 : 0)
                    radius: 16
                    color: framed ? Theme.surfaceContainer : "transparent"
                    border.color: framed ? Theme.outlineVariant : "transparent"
                    Loader {
                        id: paneBody
                        objectName: "settings-pane-body"
                        x: paneCard.framed ? 16 : 0
                        y: paneCard.framed ? 16 : 0
                        width: paneCard.width - (paneCard.framed ? 32 : 0)
                        active: !screen.listed && screen.model.pane !== "diagnostics"
                        sourceComponent: {
                            switch (screen.model.pane) {
                            case "appearance": return themeControl
                            case "language": return languageList
                            case "board": return boardDefaults
                            case "sports": return sportsCard
                            case "workspace": return workspacePane
                            case "people": return peopleRow
                            case "account": return accountRows
                            }
                            return null
                        }
                    }
                }
            }

            Text {
                id: note
                objectName: "settings-autosave-note"
                readonly property bool shown: screen.desktop && screen.model.pane !== "diagnostics"
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
                height: shown ? implicitHeight + 28 : 0
                visible: shown
                leftPadding: 24
                topPadding: 12
                text: Catalog.strings.settingsAutosave
                textFormat: Text.PlainText
                font: Theme.bodySmall.font
                color: Theme.mutedText
            }
        }
    }

    function openLanguageSheet() {
        AppSheets.showAppModalSheet(screen, languageSheet, 640).then(code => {
            if (code !== undefined && code !== null) screen.model.setLocaleCode(code)
        })
    }

    Component {
        id: languageSheet
        // Eleven choices outgrow a short window's sheet: the list scrolls inside it.
        Flickable {
            id: languageScroll
            property var sheet
            readonly property SettingsScreenModel screenModel: screen.model // qmllint disable unqualified
            objectName: "settings-language-scroll"
            width: parent ? parent.width : 360
            implicitHeight: languageColumn.implicitHeight
            height: Math.min(implicitHeight, AppSheets.maxHeightOf(screen) - 22) // qmllint disable unqualified
            contentWidth: width
            contentHeight: languageColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollIndicator.vertical: ScrollIndicator {}
            Column {
                id: languageColumn
                width: languageScroll.width
                padding: 24
                spacing: 16
                Text {
                    text: Catalog.strings.settingsLanguage
                    textFormat: Text.PlainText
                    font: Theme.titleLarge.font
                    color: Theme.onSurface
                }
                LanguageOptionsList {
                    width: languageColumn.width - 48
                    options: languageScroll.screenModel.languageOptions
                    currentCode: languageScroll.screenModel.localeCode
                    onSelectedCode: (code) => { if (languageScroll.sheet) languageScroll.sheet.done(code) }
                }
            }
        }
    }

    KitSnackbarHost { id: snackbar }
}
