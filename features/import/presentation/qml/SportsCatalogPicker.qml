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
            variant: "outlined"
            icon.name: "globe"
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
            // What the rows reach through their attached view.
            readonly property var catalog: picker.pickerModel
            delegate: ItemDelegate {
                id: country
                required property string modelData
                required property int index
                readonly property var view: ListView.view
                objectName: "catalog-country-" + index
                width: view ? view.width : 0
                text: modelData
                onClicked: if (country.view) country.view.catalog.selectCountry(index)
            }
        }
        ListView {
            objectName: "catalog-leagues"
            visible: bodyArea.kind === "leagues"
            anchors.fill: parent
            clip: true
            model: visible ? picker.pickerModel.leagues : []
            readonly property var catalog: picker.pickerModel
            delegate: ItemDelegate {
                id: league
                required property string modelData
                required property int index
                readonly property var view: ListView.view
                objectName: "catalog-league-" + index
                width: view ? view.width : 0
                contentItem: Column {
                    Text { text: league.modelData; textFormat: Text.PlainText; font: Theme.bodyLarge.font; color: Theme.onSurface }
                    Text {
                        text: league.view ? league.view.catalog.leagueSeasons[league.index] || "" : ""
                        textFormat: Text.PlainText
                        font: Theme.bodySmall.font
                        color: Theme.mutedText
                    }
                }
                onClicked: if (league.view) league.view.catalog.selectLeague(index)
            }
        }
        ListView {
            objectName: "catalog-results"
            visible: bodyArea.kind === "results"
            anchors.fill: parent
            clip: true
            model: picker.pickerModel.results
            readonly property var catalog: picker.pickerModel
            // A person or a club where the result has no picture.
            readonly property Component placeholder: picker.pickerModel.isTeamLevel ? shieldPlaceholder : personPlaceholder
            delegate: ItemDelegate {
                id: result
                readonly property var view: ListView.view
                readonly property bool multiple: view !== null && view.catalog.multiple
                required property int index
                required property string externalId
                required property string name
                required property string subtitle
                required property string image
                required property bool photo
                required property bool selected
                objectName: "catalog-result-" + externalId
                width: view ? view.width : 0
                height: 60
                onClicked: {
                    if (!result.view)
                        return
                    if (result.multiple)
                        result.view.catalog.toggle(index)
                    else
                        result.view.catalog.pick(index)
                }
                // The box first, the name and its line, the crest at the row's end.
                contentItem: Row { // qmllint disable deferred-property-id
                    id: resultRow
                    spacing: 12
                    CheckBox {
                        id: resultCheck
                        objectName: "catalog-check-" + result.externalId
                        visible: result.multiple
                        anchors.verticalCenter: parent.verticalCenter
                        checked: result.selected
                        onToggled: if (result.view) result.view.catalog.toggle(result.index)
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: resultRow.width - resultCrest.width - resultRow.spacing
                               - (resultCheck.visible ? resultCheck.width + resultRow.spacing : 0)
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
                    CrestImage {
                        id: resultCrest
                        anchors.verticalCenter: parent.verticalCenter
                        size: 40
                        path: result.image
                        circular: result.photo
                        fillMode: result.photo ? Image.PreserveAspectCrop : Image.PreserveAspectFit
                        padding: result.photo ? 0 : 4
                        placeholderColor: Theme.withOpacity(Theme.surfaceContainerHighest, 0.7)
                        placeholder: result.view ? result.view.placeholder : null
                    }
                }
            }
        }
    }

    Component {
        id: shieldPlaceholder
        KitIcon { width: 20; height: 20; size: 20; name: "shield-outline"; color: Theme.mutedText }
    }
    Component {
        id: personPlaceholder
        KitIcon { width: 20; height: 20; size: 20; name: "person"; color: Theme.mutedText }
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
            height: 44
            variant: "outlined"
            enabled: picker.pickerModel.canAddListed
            text: picker.pickerModel.addListedLabel
            onClicked: picker.pickerModel.addListed()
        }
        Button {
            objectName: "catalog-add-selected"
            width: (parent.width - 12) / 2
            height: 44
            highlighted: true
            enabled: picker.pickerModel.canAddSelected
            text: picker.pickerModel.addSelectedLabel
            onClicked: picker.pickerModel.addSelected()
        }
    }
}
