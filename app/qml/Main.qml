// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import QtQuick.Window
import Corvane.Theme
import Corvane.Orientation
import Corvane.Routing
import Corvane.App
import Corvane.Import
import Corvane.UiKit.Overlays
import Corvane.Workspaces

// The application frame: the router's root navigator, one page above the other; only the top page
// shows, the ones below keep their state.
Rectangle {
    id: root
    objectName: "app-root"
    color: Theme.background

    // The layout adapter follows the window this frame is shown in.
    Binding {
        target: AppUi
        property: "window"
        value: root.Window.window
    }

    Binding {
        target: Theme
        property: "phone"
        value: AppUi.phoneTheme
    }

    Repeater {
        model: Router.rootPages

        delegate: Item {
            id: page
            required property int index
            required property string kind
            required property string routeName
            required property string location
            required property var inputs
            required property var query
            required property string message
            required property bool landscapeLock

            anchors.fill: parent
            visible: index === Router.rootPages.count - 1 // qmllint disable type
            objectName: "page-" + (kind === "route" ? routeName : kind)

            // The tactic editor and the match workspace are held in landscape on phones.
            Loader {
                anchors.fill: parent
                sourceComponent: page.landscapeLock ? locked : screen
            }

            Component {
                id: locked
                PhoneLandscapeLock {
                    Loader { // qmllint disable property
                        anchors.fill: parent
                        sourceComponent: screen // qmllint disable unqualified
                    }
                }
            }

            Component {
                id: screen
                // The screen is made with its route's inputs bound from the start, so a screen that
                // builds its model from an id builds it once, for the real id.
                Loader {
                    id: screenLoader
                    anchors.fill: parent
                    readonly property var route: page // qmllint disable unqualified
                    readonly property url screenUrl: route.kind === "shell" ? "shell/AppShell.qml"
                            : route.kind !== "route" ? "screens/NotFoundPage.qml"
                            : route.routeName === "launch" ? "screens/LaunchScreen.qml"
                            : Router.screenUrl(route.routeName)
                    function load() {
                        const p = screenLoader.route
                        // Asked at completion and on a change of the url: one screen per url.
                        if (!p || String(source) === String(screenUrl)) return
                        // Every route screen declares these four; the not-found page its location and
                        // message.
                        const props = p.kind === "route" && p.routeName !== "launch"
                                ? { routeName: Qt.binding(() => p.routeName), inputs: Qt.binding(() => p.inputs),
                                    query: Qt.binding(() => p.query), location: Qt.binding(() => p.location) }
                                : p.kind !== "route" && p.kind !== "shell"
                                  ? { location: Qt.binding(() => p.location), message: Qt.binding(() => p.message) }
                                  : {}
                        setSource(screenUrl, props)
                    }
                    onScreenUrlChanged: load()
                    Component.onCompleted: load()
                }
            }
        }
    }

    // The catalog picker of every import flow, above whichever page asked for it.
    SportsCatalogSheet {}
    // A database that cannot be opened, read or written: its page over every page, with a retry.
    Loader {
        anchors.fill: parent
        active: LocalData.failed
        source: "screens/LocalDataPage.qml"
    }
    // After a rebuild kept the old file aside: said once, over the first screen.
    Loader {
        anchors.fill: parent
        active: LocalData.keptAside && !LocalData.failed
        source: "screens/KeptAsideNotice.qml"
    }
    // Why a cloud feature is not available, over whichever page asked.
    Connections {
        target: Shell
        function onSnackbarRequested(text) { AppToast.show(root, text, "info") }
    }
    // The workspace create sheet that other modules ask for (a shared item of a sport the user has
    // no workspace of).
    CreateWorkspaceSheetHost {}
}
