import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.Workspaces

// The first-run sport choice: a split card with the brand panel on wide screens, the brand strip
// above the chooser otherwise. Continuing creates the personal workspace with the picked sport;
// the router then leaves for the matches page.
Item {
    id: screen
    objectName: "first-run-sport-screen"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var model: WorkspaceScreens.firstRunSport(screen)
    // The card and the chooser are laid out in the safe area; the brand strip reaches under the top
    // inset with its content below it.
    readonly property var frame: model.layout(safeArea.width, safeArea.height, strip.contentHeight)

    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right
    readonly property real safeTop: SafeArea.top
    readonly property real safeBottom: SafeArea.bottom
    Item {
        id: safeArea
        objectName: "first-run-safe-area"
        anchors.fill: parent
        anchors.leftMargin: screen.safeLeft
        anchors.rightMargin: screen.safeRight
        anchors.topMargin: screen.safeTop
        anchors.bottomMargin: screen.safeBottom
    }

    // A soft radial background with a faint pitch over all of it.
    Canvas {
        anchors.fill: parent
        readonly property color inner: Theme.dark ? "#16283A" : "#FFFFFF"
        readonly property color outer: Theme.background
        onInnerChanged: requestPaint()
        onOuterChanged: requestPaint()
        onWidthChanged: requestPaint()
        onHeightChanged: requestPaint()
        onPaint: {
            const ctx = getContext("2d")
            const radius = Math.max(width, height) * 0.75
            const gradient = ctx.createRadialGradient(width / 2, height * 0.4, 0, width / 2, height * 0.4, radius)
            gradient.addColorStop(0, inner)
            gradient.addColorStop(1, outer)
            ctx.fillStyle = gradient
            ctx.fillRect(0, 0, width, height)
        }
    }

    PitchOutline {
        anchors.fill: parent
        visible: screen.frame.split
        color: Theme.withOpacity(Theme.onSurface, Theme.dark ? 0.05 : 0.06)
    }

    // Split layout.
    Item {
        objectName: "first-run-split"
        visible: screen.frame.split
        anchors.centerIn: safeArea
        width: screen.frame.cardWidth
        height: screen.frame.cardHeight

        // A large soft shadow: a few widening, fading layers.
        Repeater {
            model: 6
            delegate: Rectangle {
                required property int index
                anchors.fill: parent
                anchors.margins: -(index + 1) * 4
                anchors.topMargin: -(index + 1) * 4 + 10
                radius: 24 + (index + 1) * 4
                color: Theme.withOpacity(Theme.shadow, 0.025)
            }
        }

        Rectangle {
            id: card
            objectName: "first-run-card"
            anchors.fill: parent
            radius: 24
            color: Theme.surface
            border.width: 1
            border.color: Theme.outlineVariant
            clip: true

            FirstRunBrandPanel {
                id: panel
                x: 0
                y: 0
                width: screen.frame.panelWidth
                height: parent.height
                selectedSportId: screen.model.selectedSportId
                sports: screen.model.sports
            }

            Item {
                id: splitSlot
                x: panel.width + 40
                y: screen.frame.chooserPaddingV
                width: screen.frame.chooserWidth
                height: screen.frame.chooserHeight
            }
        }
    }

    // Stacked layout.
    FirstRunBrandStrip {
        id: strip
        visible: !screen.frame.split
        safeTop: screen.safeTop
        safeLeft: screen.safeLeft
        safeRight: screen.safeRight
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        height: implicitHeight
    }
    Item {
        id: stackedSlot
        objectName: "first-run-stacked"
        visible: !screen.frame.split
        anchors.top: strip.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: safeArea.horizontalCenter
        width: screen.frame.chooserWidth
        height: screen.frame.chooserHeight
    }

    // One chooser, in the card's slot or under the brand strip.
    FirstRunChooser {
        parent: screen.frame.split ? splitSlot : stackedSlot
        anchors.fill: parent
        model: screen.model
        frame: screen.frame
    }
}
