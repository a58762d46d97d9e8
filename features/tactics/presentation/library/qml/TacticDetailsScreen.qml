import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.UiKit.Overlays
import Corvane.L10n
import Corvane.Tactics.Library
import Corvane.Sharing

// The tactic's catalogue facts: name, type, category, side, style, rating and tags, with Save and
// Clone for a writer. The form keeps what was typed however often the page rebuilds.
Page {
    id: screen
    objectName: "tactic-details-page"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var model: TacticLibraryScreens.details(inputs && inputs.tacticId ? inputs.tacticId : "", screen)
    readonly property var page: model.page
    // Flags, not the page itself: a row made from them is made again only when they change.
    readonly property bool showsForm: page.state === 2
    readonly property bool waitsForSport: page.state === 3
    // Full screen, outside the shell: the bar and the form keep clear of the status bar, the
    // sideways phone's notch side and the home indicator.
    readonly property real safeTop: SafeArea.top
    readonly property real safeLeft: SafeArea.left
    readonly property real safeRight: SafeArea.right
    readonly property real safeBottom: SafeArea.bottom

    Connections {
        target: TacticLibraryScreens
        function onDetailsError(text) { AppToast.show(screen, text, "error") }
    }
    // The option labels follow a language switch; what was typed stays.
    Connections {
        target: Catalog
        function onStringsChanged() { screen.model.setLocale(Catalog.localeName) }
    }

    background: Rectangle { color: Theme.background }

    header: ToolBar {
        visible: screen.page.state !== 3
        height: 64 + screen.safeTop
        background: Rectangle { color: Theme.surface }
        Row {
            anchors.fill: parent
            anchors.topMargin: screen.safeTop
            anchors.leftMargin: 16 + screen.safeLeft
            anchors.rightMargin: 16 + screen.safeRight
            spacing: 12
            Label {
                objectName: "tactic-details-title"
                width: parent.width - (actions.visible ? actions.width + 12 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: Catalog.strings.tacticsEditTitle
                font: Theme.titleLarge.font
                color: Theme.onSurface
                elide: Text.ElideRight
            }
            Row {
                id: actions
                visible: screen.page.state === 2 && screen.page.editable
                spacing: 8
                anchors.verticalCenter: parent.verticalCenter
                Button {
                    objectName: "tactic-details-clone"
                    variant: "outlined"
                    text: Catalog.strings.tacticsClone
                    enabled: !screen.page.busy
                    onClicked: screen.model.clone()
                }
                Button {
                    objectName: "tactic-details-save"
                    text: Catalog.strings.commonSave
                    variant: "filled"
                    enabled: !screen.page.busy
                    onClicked: screen.model.save()
                }
            }
        }
    }

    BusyIndicator { anchors.centerIn: parent; visible: screen.page.state === 0; running: visible }
    Label {
        objectName: "tactic-details-not-found"
        anchors.centerIn: parent
        visible: screen.page.state === 1
        text: Catalog.strings.tacticsNotFound
        color: Theme.onSurfaceVariant
    }

    // A tactic of another workspace whose sport the active workspace lacks: that page, with its own
    // bar, in place of this one.
    Repeater {
        model: screen.waitsForSport ? [screen] : []
        SharedSportWorkspacePage {
            required property TacticDetailsScreen modelData
            anchors.fill: parent
            sportId: modelData.page.sportId
            entityType: "tactic"
            onBack: modelData.model.leaveToLibrary()
        }
    }

    // Made once the row is there: the drop-downs take their values when they are created.
    Repeater {
        model: screen.showsForm ? [screen] : []
        DetailsForm {}
    }

    // The form over the page it edits, handed in as the repeater's one row.
    component DetailsForm: Flickable {
        id: formView
        required property TacticDetailsScreen modelData
        readonly property TacticDetailsScreen host: modelData
        readonly property var page: host.page
        readonly property var actions: host.model

        anchors.fill: parent
        contentHeight: form.height + 32
        bottomMargin: host.safeBottom
        clip: true

        Column {
            id: form
            x: 16 + formView.host.safeLeft; y: 16
            width: Math.min(formView.width - 32 - formView.host.safeLeft - formView.host.safeRight, 720)
            spacing: 14

            ViewOnlyBanner { visible: formView.page.viewOnly; width: parent.width }

            TextField {
                objectName: "tactic-details-name"
                width: parent.width
                enabled: formView.page.editable
                label: Catalog.strings.commonName
                text: formView.page.name
                onTextEdited: formView.actions.setName(text)
            }
            Repeater {
                model: [
                    { field: 0, label: Catalog.strings.tacticsType, key: "tactic-details-type", host: formView },
                    { field: 1, label: Catalog.strings.tacticsCategory, key: "tactic-details-category", host: formView },
                    { field: 2, label: Catalog.strings.tacticsSide, key: "tactic-details-side", host: formView },
                    { field: 3, label: Catalog.strings.tacticsStyle, key: "tactic-details-style", host: formView }
                ]
                AppDropdown {
                    required property var modelData
                    readonly property DetailsForm host: modelData.host
                    readonly property var labels: [host.page.typeLabels, host.page.categoryLabels,
                                                   host.page.sideLabels, host.page.styleLabels][modelData.field]
                    readonly property int shown: [host.page.typeIndex, host.page.categoryIndex,
                                                  host.page.sideIndex, host.page.styleIndex][modelData.field]
                    width: parent ? parent.width : 0
                    key: modelData.key
                    label: modelData.label
                    actionable: host.page.editable
                    items: labels.map((text, i) => ({ value: i, text: text }))
                    value: shown
                    onPicked: v => host.actions.pick(modelData.field, v)
                }
            }
            // The caption with the rating's value beside it, which the slider moves.
            Item {
                width: parent.width
                height: ratingCaption.implicitHeight
                Label { id: ratingCaption; text: Catalog.strings.tacticsRating; color: Theme.onSurfaceVariant }
                Label {
                    objectName: "tactic-details-rating-value"
                    anchors.right: parent.right
                    text: Math.round(rating.value)
                    font: Theme.titleSmall.font
                    color: Theme.onSurface
                }
            }
            Slider {
                id: rating
                objectName: "tactic-details-rating"
                width: parent.width
                enabled: formView.page.editable
                from: 0; to: 5; stepSize: 1; snapMode: Slider.SnapAlways
                value: formView.page.rating
                onMoved: formView.actions.setRating(value)
            }
            Label { text: Catalog.strings.tacticsTags; color: Theme.onSurfaceVariant }
            Flow {
                objectName: "tactic-details-tags"
                visible: formView.page.tagLabels.length > 0
                width: parent.width
                spacing: 8
                Repeater {
                    model: formView.page.tagLabels.map((text, i) => ({ text: text, index: i, host: formView }))
                    TagChip {}
                }
            }
            Label {
                visible: formView.page.tagLabels.length === 0
                width: parent.width
                text: Catalog.strings.tacticsTagsHint
                wrapMode: Text.Wrap
                color: Theme.mutedText
            }
            Row {
                width: parent.width
                spacing: 8
                TextField {
                    objectName: "tactic-details-tag-key"
                    width: (parent.width - addTag.width - 16) / 2
                    enabled: formView.page.editable
                    maximumLength: 24
                    label: Catalog.strings.tacticsTagKey
                    text: formView.page.tagKey
                    onTextEdited: formView.actions.setTagKey(text)
                    onAccepted: formView.actions.addTag()
                }
                TextField {
                    objectName: "tactic-details-tag-value"
                    width: (parent.width - addTag.width - 16) / 2
                    enabled: formView.page.editable
                    maximumLength: 48
                    label: Catalog.strings.tacticsTagValue
                    text: formView.page.tagValue
                    onTextEdited: formView.actions.setTagValue(text)
                    onAccepted: formView.actions.addTag()
                }
                ToolIconButton {
                    id: addTag
                    anchors.verticalCenter: parent.verticalCenter
                    key: "tactic-details-tag-add"
                    label: Catalog.strings.tacticsAddTag
                    icon: "add"
                    actionable: formView.page.editable
                    onActivated: formView.actions.addTag()
                }
            }
        }
    }

    // One tag: its label and, while the form edits, a delete control that removes it.
    component TagChip: Rectangle {
        id: chip
        required property var modelData
        readonly property DetailsForm host: modelData.host
        readonly property bool editable: host.page.editable
        objectName: "tactic-details-tag-" + modelData.index
        width: chipRow.implicitWidth + 12 + (editable ? 0 : 12)
        height: 36
        radius: 18
        color: Theme.withOpacity(Theme.primary, 0.12)
        border.width: 1
        border.color: Theme.withOpacity(Theme.primary, 0.5)
        Row {
            id: chipRow
            x: 12
            height: parent.height
            spacing: 2
            Text {
                anchors.verticalCenter: parent.verticalCenter
                text: chip.modelData.text
                textFormat: Text.PlainText
                font: Theme.labelLarge.font
                color: Theme.onSurface
            }
            ToolIconButton {
                visible: chip.editable
                anchors.verticalCenter: parent.verticalCenter
                width: 32; height: 32
                key: "tactic-details-tag-remove-" + chip.modelData.index
                label: Catalog.strings.commonDelete
                icon: "close"
                iconSize: 18
                onActivated: chip.host.actions.removeTag(chip.host.page.tagKeys[chip.modelData.index])
            }
        }
    }
}
