import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.Board
import Corvane.Teams

// The team editor in the app's modal sheet: name and abbreviation saved together, logo, formation
// and kit colours written at once, the kits shown as shirts; failures in a snackbar.
Item {
    id: host
    objectName: "team-editor-host"

    property string teamId
    property TeamEditorModel editor: null

    function pickLogo() {
        logoDialog.open()
    }

    function pickFormation() {
        formations.open()
    }

    function open() {
        host.editor = TeamsScreens.editor(host.teamId)
        AppSheets.showAppModalSheet(host, body, 640).then(() => { host.editor = null })
    }

    readonly property Component body: Component {
        Item {
            id: frame
            // The app's sheet hands its body nothing but itself: the editor's host is reached by id.
            readonly property TeamEditorSheet owner: host // qmllint disable unqualified
            property var sheet
            objectName: "team-editor-sheet"
            readonly property real maxHeight: AppSheets.maxHeightOf(frame.owner) - 22
            implicitHeight: frame.owner.editor !== null && frame.owner.editor.found
                            ? Math.min(maxHeight, column.implicitHeight + 24) : Math.min(maxHeight, 240)

            Connections {
                target: frame.owner.editor
                function onCloseRequested() { frame.sheet.done(true) }
                function onFailed(message) { snackbar.show(message) }
                function onLogoPickRequested() { frame.owner.pickLogo() }
            }

            BusyIndicator {
                anchors.centerIn: parent
                visible: !frame.owner.editor || !frame.owner.editor.found
                running: visible
            }

            Flickable {
                anchors.fill: parent
                contentHeight: column.implicitHeight + 24
                clip: true
                visible: frame.owner.editor !== null && frame.owner.editor.found
                Column {
                    id: column
                    x: 24
                    width: parent.width - 48
                    spacing: 12
                    Text {
                        text: Catalog.strings.teamsEditTeam
                        textFormat: Text.PlainText
                        font: Theme.titleLarge.font
                        color: Theme.onSurface
                    }
                    Row {
                        spacing: 16
                        TeamLogo {
                            anchors.verticalCenter: parent.verticalCenter
                            size: 64
                            framed: true
                            path: frame.owner.editor ? frame.owner.editor.logoSource : ""
                            name: frame.owner.editor ? frame.owner.editor.storedName : ""
                            kitColor: frame.owner.editor ? frame.owner.editor.mainLook.primary : "#808080"
                        }
                        AppOutlinedButton {
                            key: "team-change-logo"
                            anchors.verticalCenter: parent.verticalCenter
                            icon: "photo"
                            label: Catalog.strings.teamsChangeLogo
                            onActivated: frame.owner.editor.changeLogo()
                        }
                    }
                    Text {
                        objectName: "team-name-label"
                        text: Catalog.strings.commonName
                        textFormat: Text.PlainText
                        font: Theme.labelMedium.font
                        color: Theme.onSurfaceVariant
                    }
                    TextField {
                        objectName: "team-name-field"
                        width: parent.width
                        Accessible.name: Catalog.strings.commonName
                        text: frame.owner.editor ? frame.owner.editor.name : ""
                        onTextEdited: frame.owner.editor.name = text
                    }
                    Text {
                        objectName: "team-abbreviation-label"
                        text: Catalog.strings.teamsAbbreviation
                        textFormat: Text.PlainText
                        font: Theme.labelMedium.font
                        color: Theme.onSurfaceVariant
                    }
                    TextField {
                        id: codeField
                        objectName: "team-abbreviation-field"
                        width: parent.width
                        Accessible.name: Catalog.strings.teamsAbbreviation
                        placeholderText: frame.owner.editor ? frame.owner.editor.suggestedCode : ""
                        text: frame.owner.editor ? frame.owner.editor.shortCode : ""
                        // Upper case as typed; a ninth character is refused and the field keeps its text.
                        onTextEdited: {
                            if (!frame.owner.editor.editShortCode(text)) text = frame.owner.editor.shortCode
                            else if (text !== frame.owner.editor.shortCode) text = frame.owner.editor.shortCode
                        }
                    }
                    Text {
                        width: parent.width
                        text: Catalog.strings.teamsAbbreviationHint
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                    AppOutlinedButton {
                        key: "team-change-formation"
                        icon: "grid"
                        label: Catalog.strings.teamsChangeFormation
                        onActivated: frame.owner.pickFormation()
                    }
                    // The team's shirts as the boards draw them.
                    Row {
                        objectName: "team-jerseys"
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 16
                        Jersey { kit: "main"; look: frame.owner.editor ? frame.owner.editor.mainLook : undefined; shirtNumber: 9 }
                        Jersey {
                            kit: "goalkeeper"
                            visible: frame.owner.editor ? frame.owner.editor.hasGoalkeeperKit : false
                            look: frame.owner.editor ? frame.owner.editor.goalkeeperLook : undefined
                            shirtNumber: 1
                            longSleeves: true
                        }
                        Jersey {
                            kit: "opposition"
                            visible: frame.owner.editor ? frame.owner.editor.isClub : false
                            look: frame.owner.editor ? frame.owner.editor.oppositionLook : undefined
                            shirtNumber: 9
                        }
                    }
                    Repeater {
                        model: [
                            { kit: "main", title: Catalog.strings.teamsKitOutfield, hint: "", shown: true,
                              editor: frame.owner.editor },
                            { kit: "goalkeeper", title: Catalog.strings.teamsKitGoalkeeper, hint: "",
                              shown: frame.owner.editor ? frame.owner.editor.hasGoalkeeperKit : false,
                              editor: frame.owner.editor },
                            { kit: "opposition", title: Catalog.strings.teamsKitOtherTeam,
                              hint: Catalog.strings.teamsOppositionKitHint,
                              shown: frame.owner.editor ? frame.owner.editor.isClub : false,
                              editor: frame.owner.editor }
                        ]
                        delegate: KitLookEditor {
                            required property var modelData
                            objectName: "kit-editor-" + modelData.kit
                            visible: modelData.shown && modelData.editor !== null
                            width: parent ? parent.width : 0
                            model: modelData.editor
                            kit: modelData.kit
                            title: modelData.title
                            hint: modelData.hint
                        }
                    }
                    AppGradientButton {
                        key: "save-team-edit"
                        label: Catalog.strings.commonSave
                        onActivated: frame.owner.editor.save()
                    }
                }
            }

            KitSnackbarHost {
                id: snackbar
                objectName: "team-editor-snackbar"
            }
        }
    }

    component Jersey: PlayerJersey {
        required property string kit
        property var look
        objectName: "team-jersey-" + kit
        width: 56
        height: 56
        kitStyle: look ? ["plain", "stripes", "hoops", "halves", "sash"][look.style] : "plain"
        kitPrimary: look ? look.primary : "transparent"
        kitSecondary: look ? look.secondary : "transparent"
        numberColor: look ? look.number : "transparent"
    }

    // The logo's image; a dismissal answers as cancelled.
    FileDialog {
        id: logoDialog
        title: Catalog.strings.teamsChangeLogo
        nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"]
        onAccepted: if (host.editor) host.editor.answerLogoPick(selectedFile)
        onRejected: if (host.editor) host.editor.answerLogoPick("")
    }
    FilePickerTheme { dialog: logoDialog }

    Dialog {
        id: formations
        objectName: "team-formation-picker"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: host.editor ? Catalog.strings.teamsFormationFor(host.editor.storedName) : ""
        width: Math.min(420, (parent ? parent.width : 420) - 32)
        height: Math.min(420, (parent ? parent.height : 420) - 32)
        ListView {
            anchors.fill: parent
            clip: true
            model: host.editor ? host.editor.formations : []
            // What the rows reach through their attached view.
            readonly property TeamEditorModel editor: host.editor
            function choose(id) {
                host.editor.chooseFormation(id)
                formations.close()
            }
            // Each formation by its label over its summary.
            delegate: ItemDelegate {
                id: formationEntry
                required property teamFormationEntry modelData
                objectName: "team-formation-" + modelData.id
                width: ListView.view.width
                text: modelData.label
                readonly property var view: ListView.view
                highlighted: view !== null && view.editor !== null && modelData.id === view.editor.formation
                onClicked: if (view) view.choose(modelData.id)
                contentItem: Column { // qmllint disable deferred-property-id
                    spacing: 2
                    Text {
                        width: parent.width
                        text: formationEntry.modelData.label
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        font: Theme.bodyLarge.font
                        color: formationEntry.highlighted ? Theme.primary : Theme.onSurface
                    }
                    Text {
                        objectName: "team-formation-summary-" + formationEntry.modelData.id
                        width: parent.width
                        text: formationEntry.modelData.summary
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                }
            }
        }
        footer: DialogButtonBox {
            Button { text: Catalog.strings.commonCancel; onClicked: formations.reject() }
        }
    }
}
