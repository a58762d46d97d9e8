// qmllint disable unqualified
import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The tool dock: a rail of tool buttons on desktops and tablets (a column at the left, a row at the
// bottom), a compact cluster of icon actions on phones.
GlassPanel {
    id: dock
    key: chrome.phone ? "editor-phone-dock" : "editor-rail"

    required property var model
    required property Item canvas
    readonly property var chrome: model.chrome
    readonly property var bar: model.toolbar
    readonly property bool column: chrome.dockLeft

    radius: 20
    padding: 4
    width: (column ? items.implicitWidth : items.implicitWidth) + 8
    height: items.implicitHeight + 8

    Grid {
        id: items
        x: 4
        y: 4
        columns: dock.column ? 1 : 100
        spacing: 4

        // The rail.
        ChromeRailItem {
            visible: !dock.chrome.phone
            key: "select-tool"
            icon: "pointer"
            label: Catalog.strings.tacticsSelect
            selected: dock.bar.tool === "players" && !dock.bar.animateMode
            actionable: dock.bar.modeOffered
            onActivated: dock.model.setMode("select")
        }
        ChromeRailItem {
            visible: !dock.chrome.phone
            key: "arrow-tool"
            icon: "edit"
            label: Catalog.strings.tacticsDraw
            selected: dock.bar.tool === "arrows"
            actionable: dock.bar.modeOffered
            onActivated: dock.model.setMode("draw")
        }
        ChromeRailItem {
            visible: !dock.chrome.phone || dock.column
            key: "players-tool"
            icon: "groups"
            label: Catalog.strings.commonPlayers
            selected: dock.chrome.openPane === 0
            actionable: dock.bar.paneOffered
            onActivated: dock.model.togglePane(0)
        }
        ChromeRailItem {
            visible: !dock.chrome.phone || dock.column
            key: "objects-tool"
            icon: "shapes"
            label: Catalog.strings.commonObjects
            selected: dock.chrome.openPane === 1
            actionable: dock.bar.paneOffered
            onActivated: dock.model.togglePane(1)
        }
        // The phone's bottom dock leads with the AI coach and undo.
        ChromeAction {
            visible: dock.chrome.phone && !dock.column && dock.bar.modeOffered
            key: "playsage-tool"
            icon: "sparkles"
            label: "Playsage"
            compact: true
            selected: dock.bar.mode === "playsage"
            onActivated: dock.model.setMode("playsage")
        }
        ChromeAction {
            visible: dock.chrome.phone && !dock.column
            key: "phone-undo"
            icon: "undo"
            label: Catalog.strings.commonUndo
            compact: true
            actionable: dock.bar.canUndo && dock.bar.modeOffered
            onActivated: dock.model.undo()
        }
        ChromeRailItem {
            visible: !dock.chrome.phone || dock.column
            key: dock.chrome.phone ? "phone-camera-menu" : "camera-view"
            icon: "video-camera"
            label: Catalog.strings.fieldViewsCamera
            tooltip: dock.bar.viewName
            tooltipBeside: dock.column
            selected: dock.chrome.cameraOpen
            onActivated: dock.model.toggleCamera()
        }
        ChromeAction {
            visible: dock.chrome.phone && dock.bar.procedural
            key: "camera-tool"
            icon: "cube"
            label: "3D"
            tooltip: Catalog.strings.fieldViewsCamera
            compact: true
            selected: dock.bar.orbitOn
            onActivated: dock.model.toggleOrbit()
        }
        ChromeAction {
            visible: dock.chrome.phone
            key: "timeline-tool"
            icon: "movie"
            label: Catalog.strings.tacticsTimeline
            compact: true
            selected: dock.bar.animateMode
            actionable: dock.bar.animateToggleOffered
            onActivated: dock.model.toggleAnimate()
        }
        ChromeRailItem {
            visible: !dock.chrome.phone
            key: "timeline-tool"
            icon: "movie"
            label: Catalog.strings.tacticsTimeline
            selected: dock.bar.animateMode
            actionable: dock.bar.animateToggleOffered
            onActivated: dock.model.toggleAnimate()
        }
        Rectangle {
            visible: !dock.chrome.phone || dock.bar.deleteOffered
            width: dock.column ? 40 : 1
            height: dock.column ? 1 : 40
            color: Theme.chromeBorder
        }
        ChromeRailItem {
            // The phone dock leaves the delete action out when there is nothing to delete.
            visible: !dock.chrome.phone || dock.bar.deleteOffered
            key: "delete-selection"
            icon: "delete-outline"
            label: Catalog.strings.commonDelete
            color: Theme.error
            actionable: dock.bar.deleteOffered
            onActivated: dock.model.deleteSelection()
        }
    }
}
