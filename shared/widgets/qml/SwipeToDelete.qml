import QtQuick
import Corvane.Theme
import Corvane.UiKit

// A row that can be swiped: towards the start asks to delete it (`deleteRequested`), towards the
// end asks for the second action (`secondaryRequested`). The handler answers with `respond(yes)`,
// at once or later; only a yes removes the row, a no slides it back.
Item {
    id: root

    default property alias content: surface.data
    property bool deletable: false
    property bool hasSecondary: false
    property string secondaryIcon: "edit"
    property real borderRadius: 12
    property real borderWidth: 0
    property color borderColor: Theme.outline
    /// Set once a swipe was answered yes and the row slid out.
    property bool removed: false

    readonly property bool waiting: controller.waiting
    readonly property string asked: controller.asked

    signal dismissed()
    signal deleteRequested()
    signal secondaryRequested()

    /// The shape of a row's surface inside (flat) or outside a swipe row.
    function childShape(borderWidth, flat, radius) {
        return controller.childShape(borderWidth, flat, radius)
    }

    objectName: "swipe-to-delete"
    implicitWidth: surface.children.length > 0 ? surface.children[0].implicitWidth : 0
    implicitHeight: surface.children.length > 0 ? surface.children[0].implicitHeight : 0
    clip: true

    /// Back at rest, on screen and asking nothing: a view that reuses the row for another calls it.
    function restore() {
        controller.respond(false)
        slideBack.stop()
        removal.stop()
        surface.x = 0
        root.removed = false
    }

    /// The answer to the swipe being asked about; without one pending it does nothing.
    function respond(yes) {
        controller.respond(yes === true)
    }

    SwipeRowController {
        id: controller
        deletable: root.deletable
        hasSecondary: root.hasSecondary
        onDeleteRequested: root.deleteRequested()
        onSecondaryRequested: root.secondaryRequested()
        onAnswered: (direction, yes) => {
            if (yes) {
                removal.to = direction === "start" ? -root.width : root.width
                removal.start()
            } else {
                slideBack.start()
            }
        }
    }

    // The delete rail, revealed by a swipe towards the start.
    Rectangle {
        objectName: "swipe-delete-rail"
        anchors.fill: parent
        radius: root.borderRadius
        visible: surface.x < 0 && controller.towardsStart
        // The scheme has no error container: its fallback, the error colour.
        color: Theme.error
        KitIcon {
            anchors.right: parent.right
            anchors.rightMargin: 24
            anchors.verticalCenter: parent.verticalCenter
            width: 24; height: 24
            name: "delete-outline"
            color: Theme.onError
        }
    }
    // The secondary rail, revealed by a swipe towards the end.
    Rectangle {
        objectName: "swipe-secondary-rail"
        anchors.fill: parent
        radius: root.borderRadius
        visible: surface.x > 0 && controller.towardsEnd
        color: Theme.tertiary
        KitIcon {
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            width: 24; height: 24
            name: root.secondaryIcon
            color: Theme.onTertiary
        }
    }

    Item {
        id: surface
        objectName: "swipe-surface"
        width: root.width
        height: root.height
    }

    DragHandler {
        id: drag
        target: surface
        enabled: !root.waiting && !root.removed
        yAxis.enabled: false
        xAxis.minimum: controller.towardsStart ? -root.width : 0
        xAxis.maximum: controller.towardsEnd ? root.width : 0
        onActiveChanged: {
            if (!active && !controller.release(surface.x, root.width)) slideBack.start()
        }
    }

    NumberAnimation { id: slideBack; target: surface; property: "x"; to: 0; duration: 200; easing.type: Easing.OutCubic }
    NumberAnimation {
        id: removal
        target: surface
        property: "x"
        duration: 200
        onFinished: {
            root.removed = true
            root.dismissed()
        }
    }

    // The border stays put while the surface slides.
    Rectangle {
        anchors.fill: parent
        visible: root.borderWidth > 0
        radius: root.borderRadius
        color: "transparent"
        border.width: root.borderWidth
        border.color: root.borderColor
    }
}
