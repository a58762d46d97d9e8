import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.FieldViews

// One field view full screen: a top bar with the view's name over its preview panel. The page keeps
// its own camera and tool (its model) and closes itself through Back, Escape or its close button.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Rectangle {
    id: page
    objectName: "field-view-fullscreen"
    required property var model

    anchors.fill: parent
    z: 1000
    color: Theme.background
    focus: true
    Component.onCompleted: forceActiveFocus()

    function close() { page.model.close() }
    Connections {
        target: page.model
        function onCloseRequested() { page.destroy() }
    }
    Keys.onBackPressed: event => { event.accepted = true; page.close() }
    Keys.onEscapePressed: event => { event.accepted = true; page.close() }

    // Nothing below the page takes the pointer while it is shown.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons; hoverEnabled: true }

    AppToolbar {
        id: bar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 56
        title: page.model.selection.name
        leading: Component {
            ToolIconButton {
                key: "field-view-fullscreen-back"
                icon: "close"
                label: Catalog.strings.commonBack
                onActivated: page.close() // qmllint disable unqualified
            }
        }
    }
    FieldViewPreviewPanel {
        anchors { left: parent.left; right: parent.right; top: bar.bottom; bottom: parent.bottom; margins: 12 }
        model: page.model
        selection: page.model.selection
        showHelp: false
    }
}
