// Loaders and delegates reach this document's ids; the runtime of this Qt refuses bound
// components built by a loader, so the linter is told instead.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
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

            Loader {
                x: panel.width + 40
                y: screen.frame.chooserPaddingV
                width: screen.frame.chooserWidth
                height: screen.frame.chooserHeight
                active: screen.frame.split
                sourceComponent: chooser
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
    Loader {
        objectName: "first-run-stacked"
        active: !screen.frame.split
        anchors.top: strip.bottom
        anchors.topMargin: 24
        anchors.horizontalCenter: safeArea.horizontalCenter
        width: screen.frame.chooserWidth
        height: screen.frame.chooserHeight
        sourceComponent: chooser
    }

    Component {
        id: chooser

        Item {
            objectName: "first-run-chooser"

            Column {
                id: heading
                width: parent.width
                spacing: 8
                Text {
                    text: Catalog.strings.workspaceSetupEyebrow.toUpperCase()
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: 12
                    font.weight: Font.DemiBold
                    font.letterSpacing: 1.6
                    color: Theme.primary
                }
                Text {
                    objectName: "first-run-title"
                    width: parent.width
                    text: Catalog.strings.workspaceChooseSport
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.headlineMedium.font
                    color: Theme.onSurface
                }
                Text {
                    width: parent.width
                    text: Catalog.strings.workspaceFirstRunSubtitle
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.bodyMedium.font
                    color: Theme.onSurfaceVariant
                }
            }

            Flickable {
                id: scroller
                anchors.top: heading.bottom
                anchors.topMargin: 20
                anchors.bottom: divider.top
                anchors.bottomMargin: screen.frame.dividerSpacing // qmllint disable unqualified
                width: parent.width
                clip: true
                contentWidth: width
                contentHeight: list.height
                boundsBehavior: Flickable.StopAtBounds

                Column {
                    id: list
                    width: scroller.width
                    spacing: 12
                    SportChoiceGrid {
                        width: parent.width
                        height: implicitHeight
                        metrics: screen.model // qmllint disable unqualified
                        sports: screen.model.sports // qmllint disable unqualified
                        enabledSportIds: screen.model.enabledSportIds // qmllint disable unqualified
                        selectedSportId: screen.model.selectedSportId // qmllint disable unqualified
                        columns: screen.frame.columns // qmllint disable unqualified
                        tileHeight: screen.frame.tileHeight // qmllint disable unqualified
                        onSelected: (sportId) => screen.model.select(sportId)
                    }
                    Text {
                        objectName: "first-run-error"
                        visible: screen.model.error !== "" // qmllint disable unqualified
                        width: parent.width
                        wrapMode: Text.WordWrap
                        text: screen.model.error // qmllint disable unqualified
                        textFormat: Text.PlainText
                        font: Theme.bodyMedium.font
                        color: Theme.error
                    }
                }
            }

            Rectangle {
                id: divider
                anchors.bottom: footer.top
                anchors.bottomMargin: screen.frame.dividerSpacing // qmllint disable unqualified
                width: parent.width
                height: 1
                color: Theme.divider
            }

            Item {
                id: footer
                anchors.bottom: parent.bottom
                width: parent.width
                height: screen.frame.narrowFooter ? hint.implicitHeight + 12 + 52 : Math.max(52, hint.implicitHeight) // qmllint disable unqualified

                Text {
                    id: hint
                    width: screen.frame.narrowFooter ? parent.width : parent.width - continueButton.width - 16 // qmllint disable unqualified
                    anchors.verticalCenter: screen.frame.narrowFooter ? undefined : parent.verticalCenter // qmllint disable unqualified
                    text: Catalog.strings.workspaceFirstRunHint
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }

                TextMetrics {
                    id: continueMetrics
                    font: continueButton.font
                    text: continueButton.text
                }

                Button {
                    id: continueButton
                    objectName: "first-run-continue"
                    Accessible.name: text
                    anchors.right: parent.right
                    anchors.bottom: parent.bottom
                    // The label, then the ring while busy or the arrow otherwise.
                    readonly property real naturalWidth: leftPadding + rightPadding + continueMetrics.advanceWidth
                                                         + spacing + (screen.model.busy ? 18 : 20) // qmllint disable unqualified
                    width: screen.frame.narrowFooter ? parent.width : Math.min(naturalWidth, parent.width * 0.6) // qmllint disable unqualified
                    height: 52
                    spacing: 10
                    enabled: screen.model.canContinue // qmllint disable unqualified
                    text: screen.model.continueText // qmllint disable unqualified
                    Behavior on width { NumberAnimation { duration: 120 } }
                    onClicked: screen.model.submit() // qmllint disable unqualified

                    contentItem: Item {
                        implicitWidth: continueMetrics.advanceWidth + continueButton.spacing + 20
                        implicitHeight: 24
                        Row {
                            anchors.centerIn: parent
                            width: Math.min(implicitWidth, parent.width)
                            spacing: continueButton.spacing
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                width: Math.min(continueMetrics.advanceWidth + 1,
                                                continueButton.availableWidth - continueButton.spacing - 20)
                                text: continueButton.text
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                maximumLineCount: 1
                                font: continueButton.font
                                color: continueButton.ink // qmllint disable type
                            }
                            BusyIndicator {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: screen.model.busy // qmllint disable unqualified
                                running: visible
                                width: 18
                                height: 18
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                visible: !screen.model.busy // qmllint disable unqualified
                                text: "\u2192"
                                textFormat: Text.PlainText
                                font.family: Theme.fontFamily
                                font.pixelSize: 20
                                color: continueButton.ink // qmllint disable type
                            }
                        }
                    }
                }
            }
        }
    }
}
