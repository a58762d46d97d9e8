// The lists' delegates reach this document's ids; the linter is told instead.
import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Import

// The catalog picker's body: title, search field, selection row, browse button, error line and
// progress, the body's case (countries, leagues, results or a prompt) and, for multiple choice,
// the two add buttons. Every rule is the model's.
Rectangle {
    id: picker
    objectName: "sports-catalog-picker"

    required property SportsCatalogPickerModel pickerModel

    color: Theme.surface
    // After the first frame, as the squad of a team's picker loads then.
    Timer {
        interval: 0
        running: true
        onTriggered: picker.pickerModel.opened()
    }

    Column {
        id: head
        x: 16
        y: 12
        width: parent.width - 32
        spacing: 8

        Text {
            objectName: "catalog-title"
            width: parent.width
            text: picker.pickerModel.title
            textFormat: Text.PlainText
            font: Theme.titleLarge.font
            color: Theme.onSurface
        }
        Text {
            objectName: "catalog-team-name"
            visible: text !== ""
            width: parent.width
            text: picker.pickerModel.teamName
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font: Theme.bodyMedium.font
            color: Theme.mutedText
        }
        TextField {
            id: field
            objectName: "catalog-search"
            width: parent.width
            enabled: picker.pickerModel.hasSport
            label: picker.pickerModel.fieldLabel
            placeholderText: picker.pickerModel.fieldHint
            text: picker.pickerModel.query
            inputMethodHints: Qt.ImhNoPredictiveText
            rightPadding: 48
            onTextEdited: picker.pickerModel.query = text
            onAccepted: picker.pickerModel.search()
            ToolIconButton {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                key: "catalog-search-button"
                icon: "search"
                label: Catalog.strings.commonSearch
                onActivated: picker.pickerModel.search()
            }
        }
        Row {
            visible: picker.pickerModel.multiple && bodyArea.kind === "results"
            width: parent.width
            spacing: 12
            Button {
                objectName: "catalog-select-all"
                variant: "text"
                text: picker.pickerModel.selectAllLabel
                onClicked: picker.pickerModel.toggleSelectAll()
            }
            Text {
                objectName: "catalog-selected-count"
                anchors.verticalCenter: parent.verticalCenter
                text: picker.pickerModel.selectedCountLabel
                textFormat: Text.PlainText
                font: Theme.labelLarge.font
                color: Theme.mutedText
            }
        }
        Button {
            objectName: "catalog-browse"
            visible: picker.pickerModel.canBrowse
            enabled: !picker.pickerModel.loading
            text: Catalog.strings.importBrowseByCountry
            onClicked: picker.pickerModel.browseCountries()
        }
        Text {
            objectName: "catalog-error"
            visible: text !== ""
            width: parent.width
            text: picker.pickerModel.error
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodyMedium.font
            color: Theme.error
        }
        ProgressBar {
            objectName: "catalog-progress"
            visible: picker.pickerModel.loading
            width: parent.width
            indeterminate: true
        }
    }

    Item {
        id: bodyArea
        anchors { left: parent.left; right: parent.right; top: head.bottom; bottom: footer.top; topMargin: 8 }
        readonly property string kind: picker.pickerModel.body

        Text {
            objectName: "catalog-prompt"
            visible: bodyArea.kind === "prompt" || bodyArea.kind === "noSquad" || bodyArea.kind === "noSport"
            anchors.centerIn: parent
            width: parent.width - 48
            horizontalAlignment: Text.AlignHCenter
            text: picker.pickerModel.prompt
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodyLarge.font
            color: Theme.mutedText
        }
        ListView {
            objectName: "catalog-countries"
            visible: bodyArea.kind === "countries"
            anchors.fill: parent
            clip: true
            model: visible ? picker.pickerModel.countries : []
            delegate: ItemDelegate {
                required property string modelData
                required property int index
                objectName: "catalog-country-" + index
                width: ListView.view.width
                text: modelData
                onClicked: picker.pickerModel.selectCountry(index) // qmllint disable unqualified
            }
        }
        ListView {
            objectName: "catalog-leagues"
            visible: bodyArea.kind === "leagues"
            anchors.fill: parent
            clip: true
            model: visible ? picker.pickerModel.leagues : []
            delegate: ItemDelegate {
                id: league
                required property string modelData
                required property int index
                objectName: "catalog-league-" + index
                width: ListView.view.width
                contentItem: Column {
                    Text { text: league.modelData; textFormat: Text.PlainText; font: Theme.bodyLarge.font; color: Theme.onSurface }
                    Text {
                        text: picker.pickerModel.leagueSeasons[index] || "" // qmllint disable unqualified
                        textFormat: Text.PlainText
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                }
                onClicked: picker.pickerModel.selectLeague(index) // qmllint disable unqualified
            }
        }
        ListView {
            objectName: "catalog-results"
            visible: bodyArea.kind === "results"
            anchors.fill: parent
            clip: true
            model: picker.pickerModel.results
            delegate: ItemDelegate {
                id: result
                required property int index
                required property string externalId
                required property string name
                required property string subtitle
                required property string image
                required property bool photo
                required property bool selected
                objectName: "catalog-result-" + externalId
                width: ListView.view.width
                height: 60
                onClicked: picker.pickerModel.multiple ? picker.pickerModel.toggle(index) : picker.pickerModel.pick(index) // qmllint disable unqualified
                contentItem: Row {
                    spacing: 12
                    CheckBox {
                        objectName: "catalog-check-" + result.externalId
                        visible: picker.pickerModel.multiple // qmllint disable unqualified
                        anchors.verticalCenter: parent.verticalCenter
                        checked: result.selected
                        onToggled: picker.pickerModel.toggle(result.index) // qmllint disable unqualified
                    }
                    CrestImage {
                        anchors.verticalCenter: parent.verticalCenter
                        size: 40
                        path: result.image
                        circular: result.photo
                        fillMode: result.photo ? Image.PreserveAspectCrop : Image.PreserveAspectFit
                        padding: result.photo ? 0 : 4
                        placeholderColor: Theme.withOpacity(Theme.surfaceContainerHighest, 0.7)
                        placeholder: Component {
                            KitIcon {
                                width: 20
                                height: 20
                                size: 20
                                name: picker.pickerModel.isTeamLevel ? "shield-outline" : "person" // qmllint disable unqualified
                                color: Theme.mutedText
                            }
                        }
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: result.width - 120
                        Text {
                            width: parent.width
                            text: result.name
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodyLarge.font
                            color: Theme.onSurface
                        }
                        Text {
                            visible: text !== ""
                            width: parent.width
                            text: result.subtitle
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            font: Theme.bodySmall.font
                            color: Theme.mutedText
                        }
                    }
                }
            }
        }
    }

    Row {
        id: footer
        visible: picker.pickerModel.multiple
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; margins: 16 }
        height: visible ? 44 : 0
        spacing: 12
        Button {
            objectName: "catalog-add-listed"
            width: (parent.width - 12) / 2
            enabled: picker.pickerModel.canAddListed
            text: picker.pickerModel.addListedLabel
            onClicked: picker.pickerModel.addListed()
        }
        Button {
            objectName: "catalog-add-selected"
            width: (parent.width - 12) / 2
            highlighted: true
            enabled: picker.pickerModel.canAddSelected
            text: picker.pickerModel.addSelectedLabel
            onClicked: picker.pickerModel.addSelected()
        }
    }
}
