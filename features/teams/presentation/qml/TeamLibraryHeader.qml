// Components of the page header reach this document's ids; the linter is told instead.
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Teams

// The teams library's head: title and subtitle, "Import players" and "New team", the four figures
// of the workspace's teams and the tabs with their counts. Phones show the title and "New Team" only.
AppPageHeader {
    id: header
    objectName: "teams-header"

    required property TeamsLibraryModel library
    property bool narrow: false
    property bool phoneLike: false

    signal addRequested()
    signal importRequested()

    readonly property bool compactActions: narrow || phoneLike
    readonly property real buttonHeight: compactActions ? 44 : 52

    title: Catalog.strings.teamsTitle
    subtitle: Catalog.strings.teamsSubtitle
    compact: phoneLike
    medium: narrow
    showSettings: phoneLike
    actions: [
        Component {
            Item {
                id: importSlot
                // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
                readonly property TeamLibraryHeader host: header // qmllint disable unqualified
                visible: importSlot.host.library.canWrite && !importSlot.host.phoneLike
                width: visible ? importButton.width : 0
                height: importSlot.host.buttonHeight
                AppOutlinedButton {
                    id: importButton
                    key: "teams-import"
                    minimumHeight: importSlot.host.buttonHeight
                    minimumWidth: importSlot.host.compactActions ? importSlot.host.buttonHeight : 0
                    horizontalPadding: importSlot.host.compactActions ? 12 : 16
                    icon: "upload"
                    label: importSlot.host.compactActions ? "" : Catalog.strings.teamsImportPlayers
                    tooltip: importSlot.host.compactActions ? Catalog.strings.teamsImportPlayers : ""
                    Accessible.name: Catalog.strings.teamsImportPlayers
                    onActivated: importSlot.host.importRequested()
                }
            }
        },
        Component {
            AppGradientButton {
                id: newButton
                // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
                readonly property TeamLibraryHeader host: header // qmllint disable unqualified
                visible: newButton.host.library.canWrite
                key: "teams-new"
                icon: "add"
                label: newButton.host.phoneLike ? Catalog.strings.teamsNewPhone : Catalog.strings.teamsNew
                minimumHeight: newButton.host.buttonHeight
                leftPadding: newButton.host.phoneLike ? 12 : 22
                rightPadding: leftPadding
                onActivated: newButton.host.addRequested()
            }
        }
    ]
    bottomItem: header.phoneLike ? null : figuresAndTabs

    component StatCard: Rectangle {
        id: stat
        property string icon
        property int value
        property string label
        property string caption
        property bool warning: false
        readonly property color accent: warning ? Theme.warning : Theme.primary
        implicitHeight: 104
        radius: 12
        color: Theme.surfaceContainer
        border.color: Theme.outline
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            spacing: 12
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: 40
                height: 40
                radius: 10
                color: Theme.withOpacity(stat.accent, 0.14)
                KitIcon {
                    anchors.centerIn: parent
                    width: 20; height: 20; size: 20
                    name: stat.icon
                    color: stat.accent
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 52
                // The label beside the value where both fit, else on a line of its own under it:
                // a quarter of a tablet's width cannot hold "16 Squad gaps" on one line.
                Item {
                    id: valueLine
                    readonly property bool fits: valueText.implicitWidth + 6 + labelText.implicitWidth <= width
                    width: parent.width
                    height: fits ? valueText.height : valueText.height + labelText.height
                    Text {
                        id: valueText
                        objectName: "value"
                        text: stat.value
                        textFormat: Text.PlainText
                        font: Theme.headlineMedium.font
                        color: Theme.onSurface
                    }
                    Text {
                        id: labelText
                        objectName: "label"
                        x: valueLine.fits ? valueText.width + 6 : 0
                        y: valueLine.fits ? valueText.baselineOffset - baselineOffset : valueText.height
                        width: valueLine.fits ? parent.width - x : parent.width
                        text: stat.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.bodyMedium.font
                        color: Theme.mutedText
                    }
                }
                // A quarter of a 1024-wide window cannot hold "Your club • 2 opponents" on one line.
                Text {
                    objectName: "caption"
                    width: parent.width
                    text: stat.caption
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    elide: Text.ElideRight
                    maximumLineCount: 2
                    font: Theme.bodySmall.font
                    color: stat.warning ? stat.accent : Theme.mutedText
                }
            }
        }
    }

    component OnboardedCard: Rectangle {
        id: onboarded
        required property var host
        implicitHeight: 104
        radius: 12
        color: Theme.surfaceContainer
        border.color: Theme.outline
        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32
            spacing: 12
            Canvas {
                id: ring
                objectName: "teams-onboarded-ring"
                readonly property real value: onboarded.host.library.averageCompletion
                readonly property color tone: Theme.secondary
                readonly property color track: Theme.withOpacity(Theme.outline, 0.45)
                width: 56
                height: 56
                onValueChanged: requestPaint()
                onToneChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    ctx.lineWidth = 5
                    ctx.strokeStyle = track
                    ctx.beginPath()
                    ctx.arc(28, 28, 25.5, 0, 2 * Math.PI)
                    ctx.stroke()
                    if (value > 0) {
                        ctx.strokeStyle = tone
                        ctx.beginPath()
                        ctx.arc(28, 28, 25.5, -Math.PI / 2, -Math.PI / 2 + 2 * Math.PI * value)
                        ctx.stroke()
                    }
                }
                Text {
                    objectName: "teams-onboarded-percent"
                    anchors.centerIn: parent
                    text: onboarded.host.library.averagePercent + "%"
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelMedium.size
                    font.weight: 700
                    color: Theme.onSurface
                }
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 68
                Text {
                    text: Catalog.strings.teamsOnboarded
                    textFormat: Text.PlainText
                    font: Theme.titleSmall.font
                    color: Theme.onSurface
                }
                Text {
                    objectName: "teams-onboarded-caption"
                    width: parent.width
                    text: Catalog.strings.teamsAverageCompletion
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font: Theme.bodySmall.font
                    color: Theme.mutedText
                }
            }
        }
    }

    component Tab: AbstractButton {
        id: tab
        property string label
        property int count
        property bool selected
        implicitHeight: Math.max(44, tabRow.implicitHeight + 8 + 10 + 3)
        implicitWidth: Math.max(88, tabRow.implicitWidth) + 12
        hoverEnabled: false
        background: null
        contentItem: Item { // qmllint disable deferred-property-id
            Row {
                id: tabRow
                x: 6
                y: 8
                spacing: 4
                Text {
                    text: tab.label
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge.size
                    font.weight: tab.selected ? 600 : 500
                    color: tab.selected ? Theme.onSurface : Theme.mutedText
                }
                Text {
                    text: tab.count
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge.size
                    font.weight: 500
                    color: Theme.mutedText
                }
            }
            Rectangle {
                x: 6
                y: tabRow.y + tabRow.height + 10
                width: 88
                height: 3
                radius: 1.5
                color: tab.selected ? Theme.primary : "transparent"
            }
        }
    }

    Component {
        id: figuresAndTabs
        Column {
            id: figures
            // Built by a Loader: Qt 6.4 hands such a component no properties before its bindings run.
            readonly property TeamLibraryHeader host: header // qmllint disable unqualified
            spacing: 16
            Flickable {
                id: statsScroll
                objectName: "teams-stats"
                width: parent.width
                height: 104
                contentWidth: statsRow.width
                interactive: figures.host.narrow
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                Row {
                    id: statsRow
                    readonly property real cardWidth: figures.host.narrow ? 228 : (statsScroll.width - 36) / 4
                    spacing: 12
                    StatCard {
                        objectName: "teams-stat-teams"
                        width: statsRow.cardWidth
                        icon: "groups"
                        value: figures.host.library.statTeams
                        label: figures.host.library.statTeamsLabel
                        caption: figures.host.library.kindBreakdown
                    }
                    StatCard {
                        objectName: "teams-stat-players"
                        width: statsRow.cardWidth
                        icon: "person"
                        value: figures.host.library.statPlayers
                        label: figures.host.library.statPlayersLabel
                        caption: Catalog.strings.teamsStatPlayersAcross
                    }
                    StatCard {
                        objectName: "teams-stat-gaps"
                        width: statsRow.cardWidth
                        icon: "warning"
                        value: figures.host.library.statGaps
                        label: figures.host.library.statGapsLabel
                        caption: figures.host.library.statGaps > 0 ? Catalog.strings.teamsStatNeedAttention
                                                             : Catalog.strings.teamsStatCoverageGood
                        warning: figures.host.library.statGaps > 0
                    }
                    OnboardedCard {
                        host: figures.host
                        objectName: "teams-stat-onboarded"
                        width: statsRow.cardWidth
                    }
                }
            }
            Item {
                width: parent.width
                height: tabsRow.height
                Flickable {
                    width: parent.width
                    height: tabsRow.height
                    contentWidth: tabsRow.width
                    flickableDirection: Flickable.HorizontalFlick
                    interactive: contentWidth > width
                    clip: true
                    Row {
                        id: tabsRow
                        objectName: "teams-tabs"
                        spacing: 24
                        Tab {
                            objectName: "teams-tab-all"
                            label: Catalog.strings.teamsTabAll
                            count: figures.host.library.allCount
                            selected: figures.host.library.tab === 0
                            onClicked: figures.host.library.tab = 0
                        }
                        Tab {
                            objectName: "teams-tab-clubs"
                            label: Catalog.strings.teamsTabClubs
                            count: figures.host.library.clubsCount
                            selected: figures.host.library.tab === 1
                            onClicked: figures.host.library.tab = 1
                        }
                        Tab {
                            objectName: "teams-tab-opponents"
                            label: Catalog.strings.teamsTabOpponents
                            count: figures.host.library.opponentsCount
                            selected: figures.host.library.tab === 2
                            onClicked: figures.host.library.tab = 2
                        }
                    }
                }
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.divider
                }
            }
        }
    }
}
