import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.UiKit.Overlays

// Every kit component on one scrolling page, in the current theme; the switch at the top flips
// between light and dark. The glass sits over moving content so that the blur shows where shader
// effects are available.
Rectangle {
    id: gallery
    objectName: "ui-kit-gallery"
    color: Theme.background

    property string playType: "attack"
    property int elapsed: 1400
    property bool playing: false
    property bool loop: false
    property string speed: "standard"
    property bool favorite: true
    property string sortLabel: "Recent"

    KitSnackbarHost { id: snackbarHost }

    Flickable {
        id: flick
        objectName: "gallery-flick"
        anchors.fill: parent
        contentWidth: width
        contentHeight: sections.implicitHeight + 48
        clip: true
        ScrollBar.vertical: ScrollBar {}

        Column {
            id: sections
            x: 24
            y: 24
            width: flick.width - 48
            spacing: 28

            Row {
                spacing: 16
                AppLogo { logoHeight: 40; wordmark: true }
                AppLogo { logoHeight: 40; wordmark: false }
                Switch {
                    objectName: "gallery-dark"
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Dark"
                    checked: Theme.dark
                    onToggled: Theme.dark = checked
                }
            }

            GallerySection {
                title: "Glass over the pitch"
                Item {
                    width: Math.min(sections.width, 980)
                    height: 260
                    GalleryPitch { id: board; anchors.fill: parent }
                    // One blur for all the glass over the pitch.
                    GlassBackdrop { id: pitch; source: board }
                    ChromeOverlay {
                        anchors.fill: parent
                        GlassPanel { x: 16; y: 16; width: 200; height: 64; backdrop: pitch; radius: 20
                            Text { anchors.centerIn: parent; text: "GlassPanel"; textFormat: Text.PlainText; color: Theme.chromeForeground; font: Theme.titleSmall.font } }
                        GlassPanel { x: 232; y: 16; width: 200; height: 64; backdrop: pitch; borderColor: Theme.primary
                            Text { anchors.centerIn: parent; text: "border colour"; textFormat: Text.PlainText; color: Theme.chromeForeground; font: Theme.titleSmall.font } }
                        Row {
                            x: 448; y: 22; spacing: 10
                            GlassCircleButton { icon: "undo"; tooltip: "Undo"; backdrop: pitch }
                            GlassCircleButton { icon: "redo"; tooltip: "Redo"; actionable: false; backdrop: pitch }
                            GlassCircleButton { icon: "layers"; tooltip: "Layers"; selected: true; selectedBorderColor: Theme.primary; backdrop: pitch }
                            GlassCircleButton { icon: "add"; tooltip: "Add"; fill: Theme.primary }
                            GlassCircleMenuButton { tooltip: "More"; entries: [{ value: 1, text: "Rename" }, { divider: true }, { value: 2, text: "Delete" }]; backdrop: pitch }
                        }
                        ChromeCluster {
                            x: 16; y: 100
                            backdrop: pitch
                            separators: true
                            actions: [
                                Component { ChromeAction { icon: "undo"; label: "Undo" } },
                                Component { ChromeAction { icon: "redo"; label: "Redo"; actionable: false } },
                                Component { ChromeAction { icon: "comment"; label: "Comments"; badgeCount: 7 } },
                                Component { ChromeAction { icon: "share"; label: "Share"; badgeCount: 120 } }
                            ]
                        }
                        ChromeCluster {
                            x: 260; y: 100
                            pill: true
                            backdrop: pitch
                            leftPadding: 6; rightPadding: 6
                            actions: [
                                Component { ChromeAction { icon: "edit"; label: "Draw"; horizontal: true; showLabel: true; selected: true } },
                                Component { ChromeAction { icon: "photo"; label: "Photo"; horizontal: true; showLabel: true; selected: true; filled: true } }
                            ]
                        }
                        ChromeCluster {
                            x: 900; y: 12
                            vertical: true
                            availableHeight: 236
                            backdrop: pitch
                            topPadding: 4; bottomPadding: 4
                            actions: [
                                Component { ChromeRailItem { icon: "person"; label: "Players"; selected: true } },
                                Component { ChromeRailItem { icon: "sports"; label: "Ball" } },
                                Component { ChromeRailItem { icon: "edit"; label: "Arrows" } },
                                Component { ChromeRailItem { icon: "comment"; label: "Notes"; actionable: false } },
                                Component { ChromeRailItem { icon: "layers"; label: "Layers" } }
                            ]
                        }
                        ChromeIdentityCard { backdrop: pitch; x: 16; y: 170; width: 380; framed: true; type: "attack"; badge: "Build-up"; title: "Overload the left"; pageLabel: "2 / 5" }
                        ChromeIdentityCard { backdrop: pitch; x: 410; y: 170; width: 280; type: "defense"; badge: "Pressing"; title: "High press"; pageLabel: "1 / 3" }
                        ChromeIdentityCard { backdrop: pitch; x: 700; y: 176; width: 180; compact: true; type: "attack"; badge: "Counter"; title: "Break"; pageLabel: "3 / 3" }
                    }
                }
            }

            GallerySection {
                title: "Buttons"
                Repeater {
                    model: ["filled", "tonal", "outlined", "text", "muted", "error"]
                    Button { required property string modelData; variant: modelData; text: modelData; icon.name: "add" }
                }
                Button { variant: "filled"; text: "Busy"; icon.name: "upload"; busy: true }
                Button { variant: "outlined"; text: "Busy"; busy: true }
                Button { variant: "filled"; text: "Disabled"; icon.name: "sparkles"; enabled: false }
                Button { variant: "outlined"; text: "Disabled"; enabled: false }
                Button { variant: "icon"; icon.name: "more-vert" }
                Button { variant: "outlinedIcon"; icon.name: "swap" }
                ToolButton { icon.name: "history" }
                ToolButton { variant: "outlinedIcon"; icon.name: "rotate" }
                ToolButton { icon.name: "fullscreen"; checked: true }
                ToolButton { icon.name: "camera"; busy: true }
                Column {
                    width: 240
                    ItemDelegate { width: parent.width; text: "Current choice"; checked: true }
                    ItemDelegate { width: parent.width; text: "Another choice" }
                }
            }

            GallerySection {
                title: "Buttons, badges and basic controls"
                AppGradientButton { label: "Create tactic"; icon: "add" }
                AppGradientButton { label: "Disabled"; actionable: false }
                AppGradientButton { width: 140; label: "A long label that shrinks" }
                AppOutlinedButton { label: "Save draft" }
                AppOutlinedButton { label: "Import"; icon: "download"; minimumHeight: 52 }
                AppOutlinedButton { icon: "download"; tooltip: "Import"; minimumWidth: 44; horizontalPadding: 12 }
                AppOutlinedButton { label: "Reset"; actionable: false }
                ToolIconButton { label: "Add frame"; icon: "add" }
                ToolIconButton { label: "Search"; icon: "search"; actionable: false }
                AppBadge { label: "Ready"; color: Theme.success; variant: "filled"; icon: "check-circle" }
                AppBadge { label: "Draft"; color: Theme.primary; variant: "tonal" }
                AppBadge { label: "Shared"; color: Theme.warning; variant: "outlined"; elevated: true }
                AppSegmentedControl { segments: [{ value: "2d", label: "2D" }, { value: "3d", label: "3D" }, { value: "top", icon: "grid" }]; selected: "3d" }
                SectionLabel { width: 160; text: "Section label" }
                Rectangle {
                    width: 420; height: 52; color: "transparent"
                    AppToolbar {
                        anchors.fill: parent
                        title: "Toolbar"
                        leading: Component { ToolIconButton { label: "Back"; icon: "undo" } }
                        actions: [Component { ToolIconButton { label: "Share"; icon: "share" } }]
                    }
                }
            }

            GallerySection {
                title: "Text fields and switches"
                TextField { width: 240; label: "Name"; placeholderText: "e.g. High press"; text: "Overload the left" }
                TextField { width: 240; label: "Name"; placeholderText: "e.g. High press" }
                TextField { width: 240; label: "Nickname"; text: "1x"; errorText: "Use 3-20 characters, start with a letter." }
                SearchField { width: 240; placeholderText: "Search tactics" }
                ComboBox { width: 240; label: "Landmark"; model: ["Centre spot", "Corner"] }
                Switch { text: "Loop"; checked: true }
                Switch { text: "Ball" }
                TabularText { height: 44; text: "0:01.1 / 1:48.8"; font: Theme.bodyMedium.font; color: Theme.onSurface }
                Button { text: "Show snackbar"; onClicked: snackbarHost.show("That nickname is taken.") }
            }

            GallerySection {
                title: "Menus, dropdowns and filter chips"
                AppPopupMenuButton { tooltip: "More"; entries: [{ value: 1, text: "Duplicate" }, { divider: true }, { value: 2, text: "Delete", enabled: false }] }
                AppDropdown { width: 240; label: "Sport"; value: "football"; items: [{ value: "football", text: "Football" }, { value: "rugby", text: "Rugby" }] }
                AppDropdown { width: 200; hint: "Nothing chosen"; actionable: false; items: [{ value: 1, text: "One" }] }
                AppFilterChip { label: "Favorite"; selected: gallery.favorite; onToggled: v => gallery.favorite = v }
                AppFilterChip { label: "Shared" }
                AppFilterMenu { label: "Sort"; valueLabel: gallery.sortLabel; options: [{ value: "Recent", label: "Recent" }, { value: "Name", label: "Name" }]; onSelected: v => gallery.sortLabel = v }
                AppFilterMenu { label: "Category"; options: [{ value: "a", label: "Build-up" }] }
            }

            GallerySection {
                title: "Sheets, headers, empty states, toasts and banners"
                Column {
                    width: Math.min(sections.width, 980)
                    spacing: 12
                    AppPageHeader { width: parent.width; title: "Tactics"; subtitle: "Every play of the workspace"; showLogo: true; showDivider: true
                        actions: [Component { AppGradientButton { label: "New"; icon: "add" } }] }
                    AppPageHeader { width: 390; compact: true; title: "Tactics"; subtitle: "hidden on phones"; showLogo: true; showSettings: true }
                    ViewOnlyBanner { width: parent.width }
                    Row {
                        spacing: 16
                        AppEmptyState { width: 300; height: 100; title: "No matches yet"; message: "m"; icon: "sports"; actionLabel: "Add"; hasAction: true }
                        AppEmptyState { width: 300; height: 230; title: "No teams"; message: "Create a team to start."; icon: "person"; actionLabel: "Create"; hasAction: true }
                        AppEmptyState { width: 340; unbounded: true; title: "No tactics"; message: "Draw your first tactic on the board."; icon: "layers"; actionLabel: "New tactic"; actionIcon: "add"; hasAction: true }
                    }
                    Row {
                        spacing: 16
                        AppToastView { message: "Tactic saved"; icon: "check-circle" }
                        AppToastView { message: "Could not share"; icon: "error" }
                        Button { text: "Show toast"; onClicked: AppToast.show(gallery, "Copied to the clipboard") }
                        Button { text: "Open sheet"; onClicked: AppSheets.showAppModalSheet(gallery, sheetBody, 0) }
                        LegalPolicyLinks { width: 320 }
                    }
                    Item {
                        width: 300; height: 60
                        Rectangle { anchors.fill: parent; color: Theme.surfaceContainer; radius: 8 }
                        RevealControlsLayer { anchors.fill: parent; onTapped: AppToast.show(gallery, "Controls shown") }
                        Text { anchors.centerIn: parent; text: "Reveal layer: tap"; textFormat: Text.PlainText; color: Theme.onSurfaceVariant; font: Theme.bodySmall.font }
                    }
                    OnlineRequiredOverlay { width: 300; height: 24; Text { text: "Online-required wrapper"; textFormat: Text.PlainText; color: Theme.onSurface; font: Theme.bodySmall.font } }
                }
            }

            GallerySection {
                title: "Playback track and transport"
                Rectangle {
                    width: Math.min(sections.width, 980)
                    height: 120
                    radius: 16
                    color: Theme.chromeBackground
                    Column {
                        anchors.fill: parent
                        anchors.margins: 16
                        spacing: 12
                        PlaybackTrack {
                            width: parent.width
                            elapsedMs: gallery.elapsed
                            totalMs: 6000
                            frameStartsMs: [0, 1500, 3000, 4500]
                            cameraChanges: [false, true]
                            selectedFrame: 1
                            playing: gallery.playing
                            onScrubbed: ms => gallery.elapsed = ms
                            onSought: ms => gallery.elapsed = ms
                            framesTappable: true; onFrameTapped: i => gallery.elapsed = i * 1500
                        }
                        PlaybackTransport {
                            playing: gallery.playing
                            canStepBack: gallery.elapsed > 0
                            onPlayPauseRequested: gallery.playing = !gallery.playing
                            onPreviousRequested: {}
                            onNextRequested: {}
                            loop: gallery.loop
                            showsLoop: true; onLoopToggled: gallery.loop = !gallery.loop
                            speed: gallery.speed
                            showsSpeed: true; onSpeedCycled: gallery.speed = gallery.speed === "standard" ? "faster" : gallery.speed === "faster" ? "slower" : "standard"
                            playButtonSize: 52
                            playButtonColor: Theme.primary
                        }
                    }
                }
            }

            GallerySection {
                title: "Library filter bar, layout toggle and play-type tabs"
                Column {
                    width: Math.min(sections.width, 980)
                    spacing: 16
                    LibraryFilterBar {
                        width: parent.width
                        leading: Component { TextField { placeholderText: "Search tactics" } }
                        filters: [
                            Component { AppFilterMenu { label: "Sort"; valueLabel: "Recent"; options: [{ value: 1, label: "Recent" }] } },
                            Component { AppFilterChip { label: "Favorite"; selected: true } }
                        ]
                        // The toggle keeps its own choice: the bar builds it by a loader.
                        trailing: [Component { LibraryLayoutToggle { id: toggle; onLayoutPicked: grid => toggle.grid = grid } }]
                    }
                    LibraryFilterBar {
                        width: 420
                        collapsed: true
                        activeFiltersLabel: "2 filters"
                        leading: Component { TextField { placeholderText: "Search" } }
                        filters: [Component { AppFilterChip { label: "Favorite" } }]
                        chips: [Component { AppFilterChip { label: "Attack"; selected: true } },
                                Component { AppFilterChip { label: "Build-up"; selected: true } }]
                    }
                    Row {
                        spacing: 24
                        PlayTypeTabs { width: 320; selected: gallery.playType; counts: ({ attack: 12, defense: 0 }); onTypeSelected: t => gallery.playType = t }
                        PlayTypeTabs { width: 320; compact: true; selected: gallery.playType; counts: ({ attack: 12, defense: 4 }); onTypeSelected: t => gallery.playType = t }
                        PlayTypeTabs { width: 280; joined: true; selected: gallery.playType; counts: ({ attack: 12, defense: 4 }); onTypeSelected: t => gallery.playType = t }
                        PlayTypeTabs { height: 200; vertical: true; selected: gallery.playType; counts: ({ attack: 12, defense: 4 }); onTypeSelected: t => gallery.playType = t }
                    }
                }
            }

            GallerySection {
                title: "Marquee text, swipe-to-delete rows and crest images"
                Rectangle {
                    width: 220; height: 40; radius: 8; color: Theme.surface
                    MarqueeText { anchors.centerIn: parent; width: 190; text: "A title far too long for its card, so it scrolls"; font: Theme.titleSmall.font }
                }
                Rectangle {
                    width: 220; height: 40; radius: 8; color: Theme.surface
                    MarqueeText { anchors.centerIn: parent; width: 190; text: "Fits"; font: Theme.titleSmall.font }
                }
                SwipeToDelete {
                    width: 320; height: 56
                    borderWidth: 1
                    deletable: true
                    hasSecondary: true
                    onDeleteRequested: respond(false)
                    onSecondaryRequested: respond(false)
                    Rectangle {
                        anchors.fill: parent; radius: 12; color: Theme.surface
                        Text { anchors.centerIn: parent; text: "Swipe me either way"; textFormat: Text.PlainText; color: Theme.onSurface; font: Theme.bodyMedium.font }
                    }
                }
                CrestImage { size: 40; circular: true; placeholderColor: Theme.surfaceContainerHighest
                    placeholder: Component { KitIcon { width: 20; height: 20; name: "person"; color: Theme.onSurfaceVariant } } }
                CrestImage { size: 56; placeholderColor: Theme.withOpacity(Theme.primary, 0.16); path: "/no/such/crest.png"
                    placeholder: Component { KitIcon { width: 24; height: 24; name: "shield-outline"; color: Theme.primary } } }
                CrestImage { size: 56; image: "qrc:/corvane/uikit/assets/IMAGES/corvane_iconlogo_whitebg.svg" }
            }

            GallerySection {
                title: "Icons"
                KitIcon { id: iconSet; visible: false }
                Repeater {
                    model: iconSet.names
                    Column {
                        required property string modelData
                        width: 84
                        spacing: 4
                        KitIcon { anchors.horizontalCenter: parent.horizontalCenter; width: 24; height: 24; name: parent.modelData; color: Theme.onSurface }
                        Text {
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: parent.modelData
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.labelSmall.font
                            color: Theme.mutedText
                        }
                    }
                }
            }
        }
    }

    Component {
        id: sheetBody
        Column {
            property var sheet
            readonly property kitInsets pad: AppSheets.scrollPaddingOf(0)
            leftPadding: pad.left
            rightPadding: pad.right
            bottomPadding: pad.bottom
            spacing: 12
            width: parent ? parent.width : 0
            Text { text: "A modal sheet"; textFormat: Text.PlainText; font: Theme.titleLarge.font; color: Theme.onSurface }
            AppGradientButton { label: "Close"; onActivated: parent.sheet.done(true) }
        }
    }
}
