// The variants are components that reach the card's id; the linter is told instead.
import QtQuick
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Teams

// One team of the library in one of four variants: the grid card (identity, preview, line meters,
// squad profiles, alerts and avatars, actions), the list row, and on phones the small grid tile and
// the list card with its line bar. With the edit actions it sits in a swipe row whose swipe towards
// the start asks to delete the team.
Item {
    id: card
    objectName: cardKey

    required property string cardKey
    required property string teamId
    required property string name
    required property string initials
    required property string badge
    required property string kindLabel
    required property string playersLabel
    required property string updatedLabel
    required property string completionLabel
    required property real completion
    required property bool onboarded
    required property var alerts
    required property string formation
    required property string logoSource
    required property string kitColor
    required property bool isOwn
    required property var lineLabels
    required property var lineCounts
    required property var lineProgress
    required property var lineKinds
    required property var avatarInitials
    required property var avatarPhotos
    required property int morePlayers
    required property var preview
    property bool listLayout: false
    /// Upright phone (bottom navigation) and the phone-landscape chrome.
    property bool compact: false
    property bool landscape: false
    property bool canWrite: false
    /// The phone list card takes all the height it is given (landscape rows).
    property bool fillHeight: false
    /// Room the host keeps under the card for its own content (the phone's coverage banner).
    property real footerHeight: 0

    signal editRequested(string teamId)
    signal deleteRequested(string teamId, string name)
    signal addPlayerRequested(string teamId)
    /// The card pressed: the team's roster opens.
    signal openRequested(string teamId)

    readonly property string variant: landscape ? "phoneList"
                                      : compact ? (listLayout ? "phoneList" : "phoneGrid")
                                      : (listLayout ? "list" : "grid")
    readonly property bool phoneCard: landscape || compact
    readonly property real cornerRadius: phoneCard ? 12 : 20
    readonly property color highlight: Theme.dark ? "#B5E23D" : "#00BDB2"
    readonly property color borderColor: phoneCard && isOwn ? highlight : Theme.outline
    readonly property bool swipeable: canWrite
    /// The height the phone list card's content asks for, whatever height it is given.
    readonly property real naturalHeight: bodyLoader.item ? (bodyLoader.item as Item).implicitHeight : 0

    /// The screen's answer to a swipe: only a yes slides the card out.
    function answerSwipe(yes) {
        swipe.respond(yes)
    }

    function lineColor(kind) {
        return kind === "gk" ? Theme.warning : kind === "def" ? Theme.success
             : kind === "mid" ? Theme.primary : Theme.error
    }

    SwipeToDelete {
        id: swipe
        objectName: card.swipeable ? "team-swipe-" + card.teamId : "team-card-frame"
        anchors.fill: parent
        anchors.bottomMargin: card.footerHeight
        deletable: card.swipeable
        borderRadius: card.cornerRadius
        borderWidth: 1
        borderColor: card.borderColor
        onDeleteRequested: card.deleteRequested(card.teamId, card.name)

        Rectangle {
            anchors.fill: parent
            radius: card.cornerRadius
            color: Theme.surfaceContainer
            clip: true
            Behavior on radius { NumberAnimation { duration: 200 } }
            gradient: card.variant === "grid" ? gridGradient : null

            MouseArea {
                objectName: "team-open-" + card.teamId
                anchors.fill: parent
                onClicked: card.openRequested(card.teamId)
            }
            Loader {
                id: bodyLoader
                anchors.fill: parent
                sourceComponent: card.variant === "grid" ? gridBody
                                 : card.variant === "list" ? listBody
                                 : card.variant === "phoneGrid" ? phoneGridBody : phoneListBody
            }
        }
    }

    Gradient {
        id: gridGradient
        orientation: Gradient.Vertical
        GradientStop { position: 0; color: Theme.surfaceContainer }
        GradientStop { position: 1; color: Theme.withOpacity(Theme.primary, Theme.dark ? 0.10 : 0.06) }
    }

    component Logo: TeamLogo {
        path: card.logoSource // qmllint disable unqualified
        name: card.name // qmllint disable unqualified
        kitColor: card.kitColor // qmllint disable unqualified
        framed: true
    }

    component KindBadge: Rectangle {
        objectName: "team-kind-badge"
        readonly property color fill: card.isOwn ? card.highlight : Theme.surfaceContainerHighest // qmllint disable unqualified
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: 22
        radius: height / 2
        color: fill
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: card.badge // qmllint disable unqualified
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelSmall.size
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: card.isOwn ? Theme.inkOnFill(parent.fill) : Theme.mutedText // qmllint disable unqualified
        }
    }

    component OpenButton: AppGradientButton {
        key: "team-open-squad-" + card.teamId // qmllint disable unqualified
        minimumHeight: 44
        leftPadding: 16
        rightPadding: 16
        label: Catalog.strings.teamsOpenSquad
        trailingIcon: "arrow-forward"
        onActivated: card.openRequested(card.teamId) // qmllint disable unqualified
    }

    component MutedLine: Text {
        textFormat: Text.PlainText
        elide: Text.ElideRight
        maximumLineCount: 1
        font: Theme.bodySmall.font
        color: Theme.mutedText
    }

    Component {
        id: gridBody
        Item {
            id: grid
            readonly property bool wide: width - 40 >= 412
            Column {
                id: head
                x: 20
                y: 20
                width: grid.width - 40
                spacing: 12
                Row {
                    width: parent.width
                    spacing: 16
                    Row {
                        id: identity
                        width: grid.wide ? parent.width - 236 - 16 : parent.width
                        spacing: 12
                        Logo { size: 52; framed: false }
                        Column {
                            width: identity.width - 64
                            spacing: 2
                            // The badge beside the name while both fit, else below it: the name
                            // keeps the whole line rather than shrinking to its first letters.
                            Flow {
                                width: parent.width
                                spacing: 8
                                Text {
                                    objectName: "team-name"
                                    width: Math.min(implicitWidth, parent.width)
                                    text: card.name // qmllint disable unqualified
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Theme.titleLarge.font
                                    color: Theme.onSurface
                                }
                                KindBadge { id: badge }
                            }
                            Text {
                                width: parent.width
                                text: card.playersLabel // qmllint disable unqualified
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.bodyMedium.font
                                color: Theme.onSurface
                            }
                            MutedLine { width: parent.width; text: card.formation } // qmllint disable unqualified
                            MutedLine { objectName: "team-updated"; width: parent.width; text: card.updatedLabel } // qmllint disable unqualified
                        }
                    }
                    TeamLibraryPreview {
                        objectName: "team-preview"
                        visible: grid.wide
                        width: 236
                        height: 136
                        preview: card.preview // qmllint disable unqualified
                    }
                }
            }
            Flickable {
                id: scroller
                anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: footer.top }
                anchors { leftMargin: 20; rightMargin: 20; topMargin: 12; bottomMargin: 8 }
                contentHeight: scrolled.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                // Only a squad taller than the card scrolls; otherwise a tap reaches the card below.
                interactive: contentHeight > height
                clip: true
                Column {
                    id: scrolled
                    width: scroller.width
                    spacing: 12
                    TapHandler { onTapped: card.openRequested(card.teamId) } // qmllint disable unqualified
                    TeamLibraryPreview {
                        objectName: "team-preview-narrow"
                        visible: !grid.wide
                        width: Math.min(parent.width, 236)
                        height: visible ? 136 : 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        preview: card.preview // qmllint disable unqualified
                    }
                    Row {
                        objectName: "team-coverage"
                        width: parent.width
                        spacing: 12
                        visible: card.lineLabels.length > 0 // qmllint disable unqualified
                        Repeater {
                            model: card.lineLabels.length // qmllint disable unqualified
                            Column {
                                id: meter
                                required property int index
                                width: (scrolled.width - 12 * (card.lineLabels.length - 1)) / card.lineLabels.length // qmllint disable unqualified
                                spacing: 4
                                Text {
                                    text: card.lineLabels[index] + ": " + card.lineCounts[index] // qmllint disable unqualified
                                    textFormat: Text.PlainText
                                    font.family: Theme.fontFamily
                                    font.pixelSize: Theme.labelSmall.size
                                    font.weight: Font.Bold
                                    color: Theme.onSurface
                                }
                                Rectangle {
                                    width: parent.width
                                    height: 4
                                    radius: 2
                                    color: Theme.withOpacity(card.lineColor(card.lineKinds[meter.index]), 0.18) // qmllint disable unqualified
                                    Rectangle {
                                        width: parent.width * card.lineProgress[meter.index] // qmllint disable unqualified
                                        height: 4
                                        radius: 2
                                        color: card.lineColor(card.lineKinds[meter.index]) // qmllint disable unqualified
                                    }
                                }
                            }
                        }
                    }
                    Column {
                        id: onboardingBlock
                        objectName: "team-onboarding"
                        width: parent.width
                        spacing: 6
                        readonly property color tone: card.onboarded ? "#B5E23D" : Theme.primary // qmllint disable unqualified
                        Item {
                            width: parent.width
                            height: completionText.implicitHeight
                            Text {
                                text: Catalog.strings.teamsSquadProfiles
                                textFormat: Text.PlainText
                                font: Theme.bodySmall.font
                                color: Theme.mutedText
                            }
                            Text {
                                id: completionText
                                objectName: "team-completion"
                                anchors.right: parent.right
                                text: card.completionLabel // qmllint disable unqualified
                                textFormat: Text.PlainText
                                font: Theme.labelMedium.font
                                color: onboardingBlock.tone
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 7
                            radius: 3.5
                            color: Theme.withOpacity(Theme.outline, 0.45)
                            Rectangle {
                                width: parent.width * Math.max(0, Math.min(1, card.completion)) // qmllint disable unqualified
                                height: 7
                                radius: 3.5
                                color: onboardingBlock.tone
                            }
                        }
                    }
                    Flow {
                        objectName: "team-alerts"
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: card.alerts // qmllint disable unqualified
                            Rectangle {
                                id: alertChip
                                required property string modelData
                                radius: height / 2
                                height: 26
                                width: alertRow.implicitWidth + 16
                                color: Theme.withOpacity(Theme.warning, 0.16)
                                Row {
                                    id: alertRow
                                    anchors.centerIn: parent
                                    spacing: 4
                                    KitIcon {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 14; height: 14; size: 14
                                        name: "warning"
                                        color: Theme.warning
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: alertChip.modelData
                                        textFormat: Text.PlainText
                                        font.family: Theme.fontFamily
                                        font.pixelSize: Theme.labelSmall.size
                                        font.weight: Font.Bold
                                        color: Theme.warning
                                    }
                                }
                            }
                        }
                        Row {
                            objectName: "team-avatars"
                            visible: card.avatarInitials.length > 0 // qmllint disable unqualified
                            spacing: 6
                            Item {
                                width: 18 * (card.avatarInitials.length - 1) + 32 // qmllint disable unqualified
                                height: 32
                                Repeater {
                                    model: card.avatarInitials.length // qmllint disable unqualified
                                    Rectangle {
                                        id: avatar
                                        objectName: "team-avatar"
                                        required property int index
                                        readonly property string initials: card.avatarInitials[index] ?? "" // qmllint disable unqualified
                                        /// The next avatar covers this one's right side: its
                                        /// initials stand in the part that shows.
                                        readonly property bool covered: index < card.avatarInitials.length - 1 // qmllint disable unqualified
                                        x: 18 * index
                                        y: 2
                                        width: 32
                                        height: 32
                                        radius: 16
                                        color: Theme.surfaceContainer
                                        CrestImage {
                                            anchors.centerIn: parent
                                            size: 28
                                            circular: true
                                            fillMode: Image.PreserveAspectCrop
                                            // The avatar's own index (a crest torn down with its card has lost
                                            // its parent), and nothing while the two lists change one after the other.
                                            path: card.avatarPhotos[avatar.index] ?? "" // qmllint disable unqualified
                                            placeholderColor: Theme.surfaceContainerHighest
                                            placeholder: Component {
                                                Text {
                                                    objectName: "team-avatar-initials"
                                                    text: avatar.initials // qmllint disable unqualified
                                                    textFormat: Text.PlainText
                                                    font.family: Theme.fontFamily
                                                    font.pixelSize: 10
                                                    font.weight: Font.Bold
                                                    color: Theme.onSurface
                                                    transform: Translate { x: avatar.covered ? -6 : 0 } // qmllint disable unqualified
                                                }
                                            }
                                        }
                                    }
                                }
                            }
                            Text {
                                objectName: "team-more-players"
                                visible: card.morePlayers > 0 // qmllint disable unqualified
                                anchors.verticalCenter: parent.verticalCenter
                                text: "+" + card.morePlayers // qmllint disable unqualified
                                textFormat: Text.PlainText
                                font: Theme.labelMedium.font
                                color: Theme.mutedText
                            }
                        }
                    }
                }
            }
            // The wheel scrolls the squad while it can move, then the library around the card:
            // a view inside a view keeps every notch for itself otherwise.
            MouseArea {
                anchors.fill: scroller
                acceptedButtons: Qt.NoButton
                onWheel: wheel => {
                    const step = wheel.pixelDelta.y !== 0 ? wheel.pixelDelta.y : wheel.angleDelta.y / 120 * 60
                    const inner = Math.max(0, scroller.contentHeight - scroller.height)
                    const next = Math.max(0, Math.min(inner, scroller.contentY - step))
                    if (scroller.interactive && next !== scroller.contentY) {
                        scroller.contentY = next
                        return
                    }
                    const outer = card.GridView.view // qmllint disable unqualified
                    if (!outer) {
                        wheel.accepted = false
                        return
                    }
                    const top = outer.originY
                    const bottom = Math.max(top, outer.originY + outer.contentHeight - outer.height)
                    outer.contentY = Math.max(top, Math.min(bottom, outer.contentY - step))
                }
            }
            Flow {
                id: footer
                anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 20 }
                spacing: 8
                OpenButton {}
                AppOutlinedButton {
                    key: "team-add-player-" + card.teamId // qmllint disable unqualified
                    visible: card.canWrite // qmllint disable unqualified
                    minimumHeight: 44
                    icon: "add"
                    label: Catalog.strings.teamsAddPlayer
                    onActivated: card.addPlayerRequested(card.teamId) // qmllint disable unqualified
                }
                ToolIconButton {
                    key: "team-edit-" + card.teamId // qmllint disable unqualified
                    visible: card.canWrite // qmllint disable unqualified
                    label: Catalog.strings.teamsEditTeam
                    icon: "edit"
                    onActivated: card.editRequested(card.teamId) // qmllint disable unqualified
                }
                // A mouse has no swipe worth the name: the desktop keeps a delete button.
                ToolIconButton {
                    key: "team-delete-" + card.teamId // qmllint disable unqualified
                    visible: card.canWrite // qmllint disable unqualified
                    label: Catalog.strings.commonDelete
                    icon: "delete-outline"
                    onActivated: card.deleteRequested(card.teamId, card.name) // qmllint disable unqualified
                }
            }
        }
    }

    Component {
        id: listBody
        Item {
            Row {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40
                spacing: 16
                Logo { size: 52; anchors.verticalCenter: parent.verticalCenter }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 52 - listBadge.width - listOpen.width - 48
                    spacing: 4
                    Text {
                        width: parent.width
                        text: card.name // qmllint disable unqualified
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.titleMedium.font
                        color: Theme.onSurface
                    }
                    MutedLine {
                        objectName: "team-meta"
                        width: parent.width
                        text: [card.kindLabel, card.playersLabel, card.formation, card.updatedLabel].join(" \u00b7 ") // qmllint disable unqualified
                    }
                }
                KindBadge { id: listBadge; anchors.verticalCenter: parent.verticalCenter }
                OpenButton { id: listOpen; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    Component {
        id: phoneGridBody
        Column {
            topPadding: 14
            spacing: 4
            Logo { size: 80; anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 4 }
            Text {
                x: 12
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                text: card.name // qmllint disable unqualified
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.titleSmall.font
                color: Theme.onSurface
            }
            MutedLine { x: 12; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter; text: card.playersLabel } // qmllint disable unqualified
            MutedLine { x: 12; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter; text: card.formation } // qmllint disable unqualified
        }
    }

    Component {
        id: phoneListBody
        Item {
            id: phoneList
            implicitHeight: phoneHead.implicitHeight + 24 + (card.lineLabels.length > 0 ? 32 : 0) // qmllint disable unqualified
            Row {
                id: phoneHead
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12
                Logo { size: 48 }
                Column {
                    width: phoneHead.width - 48 - 24 - 24
                    spacing: 6
                    Text {
                        width: parent.width
                        text: card.name // qmllint disable unqualified
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.titleSmall.font
                        color: Theme.onSurface
                    }
                    Flow {
                        width: parent.width
                        spacing: 12
                        Repeater {
                            model: [{ icon: "person", text: card.playersLabel }, { icon: "grid", text: card.formation }] // qmllint disable unqualified
                            Row {
                                required property var modelData
                                spacing: 4
                                KitIcon {
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 14; height: 14; size: 14
                                    name: parent.modelData.icon
                                    color: Theme.mutedText
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: parent.modelData.text
                                    textFormat: Text.PlainText
                                    font: Theme.bodySmall.font
                                    color: Theme.mutedText
                                }
                            }
                        }
                    }
                    Text {
                        objectName: "team-updated"
                        width: parent.width
                        horizontalAlignment: Text.AlignRight
                        text: card.updatedLabel // qmllint disable unqualified
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: card.landscape ? 10 : Theme.bodySmall.size // qmllint disable unqualified
                        lineHeight: card.landscape ? 1.1 : 1.0 // qmllint disable unqualified
                        color: Theme.mutedText
                    }
                }
                KitIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 24; height: 24; size: 24
                    name: "chevron-right"
                    color: Theme.mutedText
                }
            }
            Rectangle {
                id: lineBar
                objectName: "team-positions"
                visible: card.lineLabels.length > 0 // qmllint disable unqualified
                width: parent.width
                height: 32
                // Cells are fixed; the bar closes the card whether it fills a landscape row or not.
                y: Math.max(phoneHead.y + phoneHead.height + 12, parent.height - height)
                color: Theme.withOpacity(Theme.surfaceContainerHighest, 0.55)
                Rectangle { width: parent.width; height: 1; color: Theme.outline }
                Row {
                    anchors.fill: parent
                    Repeater {
                        model: card.lineLabels.length // qmllint disable unqualified
                        Item {
                            required property int index
                            width: lineBar.width / card.lineLabels.length // qmllint disable unqualified
                            height: lineBar.height // qmllint disable unqualified
                            Rectangle {
                                visible: parent.index > 0
                                width: 1
                                height: 14
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.outline
                            }
                            Text {
                                anchors.centerIn: parent
                                text: card.lineLabels[parent.index] + " " + card.lineCounts[parent.index] // qmllint disable unqualified
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font.family: Theme.fontFamily
                                font.pixelSize: Theme.labelSmall.size
                                font.weight: Font.Bold
                                color: Theme.mutedText
                            }
                        }
                    }
                }
            }
        }
    }
}
