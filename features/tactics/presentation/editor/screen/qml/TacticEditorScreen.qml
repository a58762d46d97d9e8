import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.Tactics.Editor
import Corvane.Orientation

// The tactic editor: the gates (loading, unavailable, shared sport), then the board with its chrome. Every value
// comes from the view model, which works it out in C++ on each rebuild; this file only places it.
Item {
    id: screen
    objectName: "tactic-editor-screen"
    // Held sideways on a phone, beside the lock of its route.
    PhoneLandscapeLock {} // qmllint disable property

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    // Ends with this item, when its page leaves the router's stack.
    readonly property var model: TacticEditorScreens.editor(inputs && inputs.tacticId ? inputs.tacticId : "",
                                                            !!(query && query.comments === "1"), screen)
    readonly property var chrome: model.chrome
    readonly property var bar: model.toolbar
    /// The board preferences panel of another module, shown at the right edge while open: a
    /// component whose root takes `bottomInset`, `topInset` and `backdrop` (the stage sets them).
    property Component appearancePanel: null

    Binding { target: screen.model; property: "viewWidth"; value: screen.width }
    Binding { target: screen.model; property: "viewHeight"; value: screen.height }
    // The side panels stand under the system's top inset (a notch or status bar).
    Binding { target: screen.model; property: "safeTop"; value: AppUi.safeAreaTop }

    // The system's back wherever the focus is (the router's pages hand none to their screens); a
    // dialog or menu that holds the focus keeps its own, a tooltip shown does not count.
    Shortcut {
        sequence: "Back"
        enabled: screen.visible && !screen.focusInPopup(screen.Window.activeFocusItem)
        onActivated: screen.model.systemBack()
    }
    function focusInPopup(item) {
        for (let above = item; above; above = above.parent) {
            if (above === screen.Overlay.overlay) return true
        }
        return false
    }

    Rectangle { anchors.fill: parent; color: Theme.canvas }

    // Loading: the tactic, its rows or its views are still on their way.
    Item {
        objectName: "tactic-editor-loading"
        anchors.fill: parent
        visible: screen.model.page === 0
        BusyIndicator { anchors.centerIn: parent; running: parent.visible }
    }

    // The tactic was deleted, or the share is no longer there.
    Loader {
        id: unavailableLoader
        anchors.fill: parent
        active: screen.model.page === 2
        Component.onCompleted: setSource("EditorUnavailablePage.qml", { editor: screen.model })
    }
    Binding { target: unavailableLoader.item; property: "editor"; value: screen.model; when: unavailableLoader.item !== null }

    // A tactic of another workspace whose sport the active workspace lacks.
    Loader {
        id: sportGateLoader
        anchors.fill: parent
        active: screen.model.page === 3
        Component.onCompleted: setSource("EditorSportGate.qml", { editor: screen.model })
    }
    Binding { target: sportGateLoader.item; property: "editor"; value: screen.model; when: sportGateLoader.item !== null }

    Loader {
        id: editorLoader
        anchors.fill: parent
        active: screen.model.page === 1
        Component.onCompleted: setSource("EditorWorkspace.qml", { model: screen.model })
    }
    // The screen makes a new model when its inputs change: the built page follows it.
    Binding { target: editorLoader.item; property: "model"; value: screen.model; when: editorLoader.item !== null }
    Binding { target: editorLoader.item; property: "appearancePanel"; value: screen.appearancePanel; when: editorLoader.item !== null }
}
