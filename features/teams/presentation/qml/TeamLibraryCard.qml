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
    readonly property real naturalHeight: body.count > 0 && body.itemAt(0) ? body.itemAt(0).implicitHeight : 0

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
            // The variant's body, built with the card as its model: a delegate gets it before its
            // bindings run, where a Loader's item would not.
            Repeater {
                id: body
                model: [card]
                delegate: card.variant === "grid" ? gridBody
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
        id: logo
        required property TeamLibraryCard host
        path: logo.host.logoSource
        name: logo.host.name
        kitColor: logo.host.kitColor
        framed: true
    }

    component KindBadge: Rectangle {
        id: kindBadge
        required property TeamLibraryCard host
        objectName: "team-kind-badge"
        readonly property color fill: kindBadge.host.isOwn ? kindBadge.host.highlight : Theme.surfaceContainerHighest
        implicitWidth: badgeText.implicitWidth + 16
        implicitHeight: 22
        radius: height / 2
        color: fill
        Text {
            id: badgeText
            anchors.centerIn: parent
            text: kindBadge.host.badge
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: Theme.labelSmall.size
            font.weight: Font.Bold
            font.letterSpacing: 0.5
            color: kindBadge.host.isOwn ? Theme.inkOnFill(parent.fill) : Theme.mutedText
        }
    }

    component OpenButton: AppGradientButton {
        id: openButton
        required property TeamLibraryCard host
        key: "team-open-squad-" + openButton.host.teamId
        minimumHeight: 44
        leftPadding: 16
        rightPadding: 16
        label: Catalog.strings.teamsOpenSquad
        trailingIcon: "arrow-forward"
        onActivated: openButton.host.openRequested(openButton.host.teamId)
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
            required property var modelData
            readonly property TeamLibraryCard host: modelData
            anchors.fill: parent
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
                        Logo { host: grid.host; size: 52; framed: false }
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
                                    text: grid.host.name
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    maximumLineCount: 1
                                    font: Theme.titleLarge.font
                                    color: Theme.onSurface
                                }
                                KindBadge { host: grid.host; id: badge }
                            }
                            Text {
                                width: parent.width
                                text: grid.host.playersLabel
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.bodyMedium.font
                                color: Theme.onSurface
                            }
                            MutedLine { width: parent.width; text: grid.host.formation }
                            MutedLine { objectName: "team-updated"; width: parent.width; text: grid.host.updatedLabel }
                        }
                    }
                    TeamLibraryPreview {
                        objectName: "team-preview"
                        visible: grid.wide
                        width: 236
                        height: 136
                        preview: grid.host.preview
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
                    TapHandler { onTapped: grid.host.openRequested(grid.host.teamId) }
                    TeamLibraryPreview {
                        objectName: "team-preview-narrow"
                        visible: !grid.wide
                        width: Math.min(parent.width, 236)
                        height: visible ? 136 : 0
                        anchors.horizontalCenter: parent.horizontalCenter
                        preview: grid.host.preview
                    }
                    Row {
                        objectName: "team-coverage"
                        width: parent.width
                        spacing: 12
                        visible: grid.host.lineLabels.length > 0
                        Repeater {
                            // One entry per line, each the card itself.
                            model: grid.host.lineLabels.map(() => grid.host)
                            Column {
                                id: meter
                                required property int index
                                required property var modelData
                                readonly property TeamLibraryCard host: modelData
                                width: (parent.width - 12 * (meter.host.lineLabels.length - 1)) / meter.host.lineLabels.length
                                spacing: 4
                                Text {
                                    text: meter.host.lineLabels[meter.index] + ": " + meter.host.lineCounts[meter.index]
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
                                    color: Theme.withOpacity(meter.host.lineColor(meter.host.lineKinds[meter.index]), 0.18)
                                    Rectangle {
                                        width: parent.width * meter.host.lineProgress[meter.index]
                                        height: 4
                                        radius: 2
                                        color: meter.host.lineColor(meter.host.lineKinds[meter.index])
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
                        readonly property color tone: grid.host.onboarded ? "#B5E23D" : Theme.primary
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
                                text: grid.host.completionLabel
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
                                width: parent.width * Math.max(0, Math.min(1, grid.host.completion))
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
                            model: grid.host.alerts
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
                            visible: grid.host.avatarInitials.length > 0
                            spacing: 6
                            Item {
                                width: 18 * (grid.host.avatarInitials.length - 1) + 32
                                height: 32
                                Repeater {
                                    // One entry per avatar, each the card itself.
                                    model: grid.host.avatarInitials.map(() => grid.host)
                                    Rectangle {
                                        id: avatar
                                        objectName: "team-avatar"
                                        required property int index
                                        required property var modelData
                                        readonly property TeamLibraryCard host: modelData
                                        readonly property string initials: avatar.host.avatarInitials[avatar.index] ?? ""
                                        /// The next avatar covers this one's right side: its
                                        /// initials stand in the part that shows.
                                        readonly property bool covered: avatar.index < avatar.host.avatarInitials.length - 1
                                        x: 18 * index
                                        y: 2
                                        width: 32
                                        height: 32
                                        radius: 16
                                        color: Theme.surfaceContainer
                                        CrestImage {
                                            id: avatarPhoto
                                            anchors.centerIn: parent
                                            size: 28
                                            circular: true
                                            fillMode: Image.PreserveAspectCrop
                                            // The avatar's own index (a crest torn down with its card has lost
                                            // its parent), and nothing while the two lists change one after the other.
                                            path: avatar.host.avatarPhotos[avatar.index] ?? ""
                                            placeholderColor: Theme.surfaceContainerHighest
                                        }
                                        // The initials where there is no photo.
                                        Text {
                                            objectName: "team-avatar-initials"
                                            anchors.centerIn: parent
                                            visible: !avatarPhoto.showingPicture
                                            text: avatar.initials
                                            textFormat: Text.PlainText
                                            font.family: Theme.fontFamily
                                            font.pixelSize: 10
                                            font.weight: Font.Bold
                                            color: Theme.onSurface
                                            transform: Translate { x: avatar.covered ? -6 : 0 }
                                        }
                                    }
                                }
                            }
                            Text {
                                objectName: "team-more-players"
                                visible: grid.host.morePlayers > 0
                                anchors.verticalCenter: parent.verticalCenter
                                text: "+" + grid.host.morePlayers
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
                    const outer = grid.host.GridView.view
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
                OpenButton { host: grid.host }
                AppOutlinedButton {
                    key: "team-add-player-" + grid.host.teamId
                    visible: grid.host.canWrite
                    minimumHeight: 44
                    icon: "add"
                    label: Catalog.strings.teamsAddPlayer
                    onActivated: grid.host.addPlayerRequested(grid.host.teamId)
                }
                ToolIconButton {
                    key: "team-edit-" + grid.host.teamId
                    visible: grid.host.canWrite
                    label: Catalog.strings.teamsEditTeam
                    icon: "edit"
                    onActivated: grid.host.editRequested(grid.host.teamId)
                }
                // A mouse has no swipe worth the name: the desktop keeps a delete button.
                ToolIconButton {
                    key: "team-delete-" + grid.host.teamId
                    visible: grid.host.canWrite
                    label: Catalog.strings.commonDelete
                    icon: "delete-outline"
                    onActivated: grid.host.deleteRequested(grid.host.teamId, grid.host.name)
                }
            }
        }
    }

    Component {
        id: listBody
        Item {
            id: listRow
            required property var modelData
            readonly property TeamLibraryCard host: modelData
            anchors.fill: parent
            Row {
                x: 20
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 40
                spacing: 16
                Logo { host: listRow.host; size: 52; anchors.verticalCenter: parent.verticalCenter }
                Column {
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 52 - listBadge.width - listOpen.width - 48
                    spacing: 4
                    Text {
                        width: parent.width
                        text: listRow.host.name
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: Theme.titleMedium.font
                        color: Theme.onSurface
                    }
                    MutedLine {
                        objectName: "team-meta"
                        width: parent.width
                        text: listRow.host.kindLabel + " \u00b7 " + listRow.host.playersLabel + " \u00b7 " + listRow.host.formation + " \u00b7 " + listRow.host.updatedLabel
                    }
                }
                KindBadge { host: listRow.host; id: listBadge; anchors.verticalCenter: parent.verticalCenter }
                OpenButton { host: listRow.host; id: listOpen; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }

    Component {
        id: phoneGridBody
        Column {
            id: phoneTile
            required property var modelData
            readonly property TeamLibraryCard host: modelData
            anchors.fill: parent
            topPadding: 14
            spacing: 4
            Logo { host: phoneTile.host; size: 80; anchors.horizontalCenter: parent.horizontalCenter }
            Item { width: 1; height: 4 }
            Text {
                x: 12
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                text: phoneTile.host.name
                textFormat: Text.PlainText
                elide: Text.ElideRight
                maximumLineCount: 1
                font: Theme.titleSmall.font
                color: Theme.onSurface
            }
            MutedLine { x: 12; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter; text: phoneTile.host.playersLabel }
            MutedLine { x: 12; width: parent.width - 24; horizontalAlignment: Text.AlignHCenter; text: phoneTile.host.formation }
        }
    }

    Component {
        id: phoneListBody
        Item {
            id: phoneList
            required property var modelData
            readonly property TeamLibraryCard host: modelData
            anchors.fill: parent
            implicitHeight: phoneHead.implicitHeight + 24 + (phoneList.host.lineLabels.length > 0 ? 32 : 0)
            Row {
                id: phoneHead
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 12
                Logo { host: phoneList.host; size: 48 }
                Column {
                    width: phoneHead.width - 48 - 24 - 24
                    spacing: 6
                    Text {
                        width: parent.width
                        text: phoneList.host.name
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
                            model: [{ icon: "person", text: phoneList.host.playersLabel }, { icon: "grid", text: phoneList.host.formation }]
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
                        text: phoneList.host.updatedLabel
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font.family: Theme.fontFamily
                        font.pixelSize: phoneList.host.landscape ? 10 : Theme.bodySmall.size
                        lineHeight: phoneList.host.landscape ? 1.1 : 1.0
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
                visible: phoneList.host.lineLabels.length > 0
                width: parent.width
                height: 32
                // Cells are fixed; the bar closes the card whether it fills a landscape row or not.
                y: Math.max(phoneHead.y + phoneHead.height + 12, parent.height - height)
                color: Theme.withOpacity(Theme.surfaceContainerHighest, 0.55)
                Rectangle { width: parent.width; height: 1; color: Theme.outline }
                Row {
                    anchors.fill: parent
                    Repeater {
                        // One entry per line, each the card itself.
                        model: phoneList.host.lineLabels.map(() => phoneList.host)
                        Item {
                            id: lineCell
                            required property int index
                            required property var modelData
                            readonly property TeamLibraryCard host: modelData
                            width: parent.width / lineCell.host.lineLabels.length
                            height: parent.height
                            Rectangle {
                                visible: parent.index > 0
                                width: 1
                                height: 14
                                anchors.verticalCenter: parent.verticalCenter
                                color: Theme.outline
                            }
                            Text {
                                anchors.centerIn: parent
                                text: lineCell.host.lineLabels[parent.index] + " " + lineCell.host.lineCounts[parent.index]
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
