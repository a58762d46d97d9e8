// The sheet's rows reach its ids; the linter is told instead.
// qmllint disable unqualified
import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import QtQuick.Dialogs
import Corvane.Teams

// The team editor: name and abbreviation saved together, formation and kit colours written at once.
Popup {
    id: sheet
    objectName: "team-editor-sheet"

    property string teamId
    property TeamEditorModel editor: null

    modal: true
    anchors.centerIn: Overlay.overlay
    width: Math.min(640, (parent ? parent.width : 640) - 32)
    height: Math.min(body.implicitHeight + 48, (parent ? parent.height : 800) * 0.8)
    padding: 24
    onAboutToShow: editor = TeamsScreens.editor(teamId)
    onClosed: editor = null

    background: Rectangle { radius: 16; color: Theme.surface }

    Connections {
        target: sheet.editor
        function onCloseRequested() { sheet.close() }
        function onFailed(message) { errorLine.text = message }
        function onLogoPickRequested() { logoDialog.open() }
    }

    BusyIndicator {
        anchors.centerIn: parent
        visible: !sheet.editor || !sheet.editor.found
    }

    Flickable {
        anchors.fill: parent
        contentHeight: body.implicitHeight
        clip: true
        visible: sheet.editor !== null && sheet.editor.found
        Column {
            id: body
            width: parent.width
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
                    path: sheet.editor ? sheet.editor.logoSource : ""
                    initials: sheet.editor ? sheet.editor.initials : ""
                    kitColor: sheet.editor ? sheet.editor.mainLook.primary : "#808080"
                }
                Button {
                    objectName: "team-change-logo"
                    anchors.verticalCenter: parent.verticalCenter
                    text: Catalog.strings.teamsChangeLogo
                    onClicked: { errorLine.text = ""; sheet.editor.changeLogo() }
                }
            }
            TextField {
                objectName: "team-name-field"
                width: parent.width
                placeholderText: Catalog.strings.commonName
                text: sheet.editor ? sheet.editor.name : ""
                onTextEdited: sheet.editor.name = text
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
                placeholderText: sheet.editor ? sheet.editor.suggestedCode : ""
                text: sheet.editor ? sheet.editor.shortCode : ""
                // Upper case as typed; a ninth character is refused and the field keeps its text.
                onTextEdited: {
                    if (!sheet.editor.editShortCode(text)) text = sheet.editor.shortCode
                    else if (text !== sheet.editor.shortCode) text = sheet.editor.shortCode
                }
            }
            Text {
                text: Catalog.strings.teamsAbbreviationHint
                textFormat: Text.PlainText
                font: Theme.bodySmall.font
                color: Theme.mutedText
            }
            Button {
                objectName: "team-change-formation"
                text: Catalog.strings.teamsChangeFormation + (sheet.editor ? " · " + sheet.editor.formation : "")
                onClicked: formations.open()
            }
            Repeater {
                model: [
                    { kit: "main", title: Catalog.strings.teamsKitOutfield, shown: true },
                    { kit: "goalkeeper", title: Catalog.strings.teamsKitGoalkeeper,
                      shown: sheet.editor ? sheet.editor.hasGoalkeeperKit : false },
                    { kit: "opposition", title: Catalog.strings.teamsKitOtherTeam,
                      shown: sheet.editor ? sheet.editor.isClub : false }
                ]
                delegate: KitLookEditor {
                    required property var modelData
                    objectName: "kit-editor-" + modelData.kit
                    visible: modelData.shown && sheet.editor !== null
                    width: body.width
                    model: sheet.editor
                    kit: modelData.kit
                    title: modelData.title
                }
            }
            Text {
                id: errorLine
                objectName: "team-editor-error"
                width: parent.width
                visible: text !== ""
                wrapMode: Text.WordWrap
                textFormat: Text.PlainText
                color: Theme.error
            }
            Button {
                objectName: "save-team-edit"
                text: Catalog.strings.commonSave
                highlighted: true
                onClicked: { errorLine.text = ""; sheet.editor.save() }
            }
        }
    }

    // The logo's image; a dismissal answers as cancelled.
    FileDialog {
        id: logoDialog
        title: Catalog.strings.teamsChangeLogo
        nameFilters: ["Images (*.png *.jpg *.jpeg *.webp *.gif *.bmp)"]
        onAccepted: if (sheet.editor) sheet.editor.answerLogoPick(selectedFile)
        onRejected: if (sheet.editor) sheet.editor.answerLogoPick("")
    }

    Dialog {
        id: formations
        objectName: "team-formation-picker"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        title: sheet.editor ? Catalog.strings.teamsFormationFor(sheet.editor.name) : ""
        width: 420
        height: Math.min(420, (parent ? parent.height : 420) - 32)
        ListView {
            anchors.fill: parent
            clip: true
            model: sheet.editor ? sheet.editor.formations : []
            // Each formation by its label over its summary.
            delegate: ItemDelegate {
                id: formationEntry
                required property teamFormationEntry modelData
                objectName: "team-formation-" + modelData.id
                width: ListView.view.width
                text: modelData.label
                highlighted: sheet.editor && modelData.id === sheet.editor.formation
                onClicked: { sheet.editor.chooseFormation(modelData.id); formations.close() }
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
