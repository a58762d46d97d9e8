import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The tool dock: a rail of tool buttons on desktops and tablets (a column at the left, a row at the
// bottom), a compact cluster of icon actions in groups on phones (a column at the left, a 40-high
// pill at the bottom that scrolls sideways rather than overflow).
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
GlassPanel {
    id: dock
    key: chrome.phone ? "editor-phone-dock" : "editor-rail"

    required property var model
    required property Item canvas
    readonly property var chrome: model.chrome
    readonly property var bar: model.toolbar
    readonly property bool column: chrome.dockLeft
    readonly property bool phone: chrome.phone
    /// The longest the dock may be along a row; the phone's row scrolls beyond it.
    property real maxLength: 10000
    /// The phone's catalog buttons, for the menu that opens beside them.
    readonly property Item playersButton: phonePlayers
    readonly property Item objectsButton: phoneObjects

    radius: 20
    readonly property real inner: phone && !column ? 2 : 4
    width: (phone ? phoneScroll.width : items.implicitWidth) + 2 * inner
    height: (phone ? phoneScroll.height : items.implicitHeight) + 2 * inner

    // A line between two groups, across the dock's direction.
    component GroupSeparator: Rectangle {
        // Whether the dock is a column; each use passes it.
        required property bool column
        width: column ? 24 : 1
        height: column ? 1 : 24
        color: Theme.chromeBorder
    }

    // The rail of desktops and tablets.
    Grid {
        id: items
        visible: !dock.phone
        x: dock.inner
        y: dock.inner
        columns: dock.column ? 1 : 100
        spacing: 4
        verticalItemAlignment: Grid.AlignVCenter
        horizontalItemAlignment: Grid.AlignHCenter

        ChromeRailItem {
            key: "select-tool"
            icon: "pointer"
            label: Catalog.strings.tacticsSelect
            // The players tool, in animate mode too.
            selected: dock.bar.tool === "players"
            actionable: dock.bar.modeOffered
            onActivated: dock.model.setMode("select")
        }
        ChromeRailItem {
            key: "arrow-tool"
            icon: "edit"
            label: Catalog.strings.tacticsDraw
            selected: dock.bar.tool === "arrows"
            actionable: dock.bar.modeOffered
            onActivated: dock.model.setMode("draw")
        }
        ChromeRailItem {
            key: "players-tool"
            icon: "groups"
            label: Catalog.strings.commonPlayers
            selected: dock.chrome.openPane === 0
            actionable: dock.bar.paneOffered
            onActivated: dock.model.togglePane(0)
        }
        ChromeRailItem {
            key: "objects-tool"
            icon: "shapes"
            label: Catalog.strings.commonObjects
            selected: dock.chrome.openPane === 1
            actionable: dock.bar.paneOffered
            onActivated: dock.model.togglePane(1)
        }
        ChromeRailItem {
            key: "camera-view"
            icon: "video-camera"
            label: Catalog.strings.fieldViewsCamera
            tooltip: dock.bar.viewName
            tooltipBeside: dock.column
            selected: dock.chrome.cameraOpen
            onActivated: dock.model.toggleCamera()
        }
        ChromeRailItem {
            key: "timeline-tool"
            icon: "movie"
            label: Catalog.strings.tacticsTimeline
            selected: dock.bar.animateMode
            actionable: dock.bar.animateToggleOffered
            onActivated: dock.model.toggleAnimate()
        }
        Rectangle {
            width: dock.column ? 40 : 1
            height: dock.column ? 1 : 40
            color: Theme.chromeBorder
        }
        ChromeRailItem {
            key: "delete-selection"
            icon: "delete-outline"
            label: Catalog.strings.commonDelete
            color: Theme.error
            actionable: dock.bar.deleteOffered
            onActivated: dock.model.deleteSelection()
        }
    }

    // The phone dock: compact icon actions in groups.
    Flickable {
        id: phoneScroll
        objectName: "editor-phone-dock-scroll"
        visible: dock.phone
        x: dock.inner
        y: dock.inner
        width: dock.column ? phoneItems.width : Math.min(phoneItems.width, Math.max(0, dock.maxLength - 2 * dock.inner))
        height: phoneItems.height
        contentWidth: phoneItems.width
        contentHeight: phoneItems.height
        flickableDirection: Flickable.HorizontalFlick
        interactive: !dock.column && contentWidth > width
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Grid {
            id: phoneItems
            columns: dock.column ? 1 : 100
            spacing: 4
            verticalItemAlignment: Grid.AlignVCenter
            horizontalItemAlignment: Grid.AlignHCenter

            // Landscape: the two catalog menus.
            ChromeAction {
                id: phonePlayers
                visible: dock.column
                key: "players-tool"
                icon: "groups"
                label: Catalog.strings.commonPlayers
                compact: true
                accent: Theme.primary
                selected: dock.chrome.openPane === 0
                actionable: dock.bar.paneOffered
                onActivated: dock.model.togglePane(0)
            }
            ChromeAction {
                id: phoneObjects
                visible: dock.column
                key: "objects-tool"
                icon: "shapes"
                label: Catalog.strings.commonObjects
                compact: true
                accent: Theme.primary
                selected: dock.chrome.openPane === 1
                actionable: dock.bar.paneOffered
                onActivated: dock.model.togglePane(1)
            }
            GroupSeparator { column: dock.column; visible: dock.column }

            // Portrait: the AI coach, then undo.
            ChromeAction {
                visible: !dock.column && dock.bar.modeOffered
                key: "playsage-tool"
                icon: "sparkles"
                label: "Playsage"
                compact: true
                selected: dock.bar.mode === "playsage"
                onActivated: dock.model.setMode("playsage")
            }
            GroupSeparator { column: dock.column; visible: !dock.column && dock.bar.modeOffered }
            ChromeAction {
                visible: !dock.column
                key: "phone-undo"
                icon: "undo"
                label: Catalog.strings.commonUndo
                compact: true
                actionable: dock.bar.canUndo && dock.bar.modeOffered
                onActivated: dock.model.undo()
            }
            GroupSeparator { column: dock.column; visible: !dock.column }

            // The camera, the orbit and the timeline.
            ChromeAction {
                visible: dock.column
                key: "phone-camera-menu"
                icon: "video-camera"
                label: Catalog.strings.fieldViewsCamera
                tooltip: dock.bar.viewName
                compact: true
                selected: dock.chrome.cameraOpen
                onActivated: dock.model.toggleCamera()
            }
            ChromeAction {
                visible: dock.bar.procedural
                key: "camera-tool"
                icon: "cube"
                label: "3D"
                tooltip: Catalog.strings.fieldViewsCamera
                compact: true
                selected: dock.bar.orbitOn
                onActivated: dock.model.toggleOrbit()
            }
            ChromeAction {
                key: "timeline-tool"
                icon: "movie"
                label: Catalog.strings.tacticsTimeline
                compact: true
                selected: dock.bar.animateMode
                actionable: dock.bar.animateToggleOffered
                onActivated: dock.model.toggleAnimate()
            }

            // Delete, left out when there is nothing to delete.
            GroupSeparator { column: dock.column; visible: dock.bar.deleteOffered }
            ChromeAction {
                visible: dock.bar.deleteOffered
                key: "delete-selection"
                icon: "delete-outline"
                label: Catalog.strings.commonDelete
                iconColor: Theme.error
                compact: true
                onActivated: dock.model.deleteSelection()
            }
        }
    }
}
