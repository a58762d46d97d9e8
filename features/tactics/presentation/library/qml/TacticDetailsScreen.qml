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
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Page {
    id: screen
    objectName: "tactic-details-page"

    property string routeName
    property var inputs: ({})
    property var query: ({})
    property string location

    readonly property var model: TacticLibraryScreens.details(inputs && inputs.tacticId ? inputs.tacticId : "", screen)
    readonly property var page: model.page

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
        height: 64
        background: Rectangle { color: Theme.surface }
        Row {
            anchors.fill: parent
            anchors.leftMargin: 16
            anchors.rightMargin: 16
            spacing: 12
            Label {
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
                    text: Catalog.strings.tacticsClone
                    enabled: !screen.page.busy
                    onClicked: screen.model.clone()
                }
                Button {
                    objectName: "tactic-details-save"
                    text: Catalog.strings.commonSave
                    highlighted: true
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
    Loader {
        anchors.fill: parent
        active: screen.page.state === 3
        sourceComponent: SharedSportWorkspacePage {
            sportId: screen.page.sportId // qmllint disable unqualified
            entityType: "tactic"
            onBack: screen.model.leaveToLibrary() // qmllint disable unqualified
        }
    }

    // Made once the row is there: the drop-downs take their values when they are created.
    Loader {
        anchors.fill: parent
        active: screen.page.state === 2
        sourceComponent: Component {
            Flickable {
                anchors.fill: parent
                contentHeight: form.height + 32
                clip: true

                Column {
                    id: form
                    x: 16; y: 16
                    width: Math.min(parent.width - 32, 720)
                    spacing: 14

                    ViewOnlyBanner { visible: screen.page.viewOnly; width: parent.width } // qmllint disable unqualified

                    TextField {
                        objectName: "tactic-details-name"
                        width: parent.width
                        enabled: screen.page.editable // qmllint disable unqualified
                        label: Catalog.strings.commonName
                        text: screen.page.name // qmllint disable unqualified
                        onTextEdited: screen.model.setName(text) // qmllint disable unqualified
                    }
                    Repeater {
                        model: [
                            { field: 0, label: Catalog.strings.tacticsType, key: "tactic-details-type" },
                            { field: 1, label: Catalog.strings.tacticsCategory, key: "tactic-details-category" },
                            { field: 2, label: Catalog.strings.tacticsSide, key: "tactic-details-side" },
                            { field: 3, label: Catalog.strings.tacticsStyle, key: "tactic-details-style" }
                        ]
                        AppDropdown {
                            required property var modelData
                            readonly property var labels: [screen.page.typeLabels, screen.page.categoryLabels, // qmllint disable unqualified
                                                           screen.page.sideLabels, screen.page.styleLabels][modelData.field]
                            readonly property int shown: [screen.page.typeIndex, screen.page.categoryIndex, // qmllint disable unqualified
                                                          screen.page.sideIndex, screen.page.styleIndex][modelData.field]
                            width: form.width // qmllint disable unqualified
                            key: modelData.key
                            label: modelData.label
                            actionable: screen.page.editable // qmllint disable unqualified
                            items: labels.map((text, i) => ({ value: i, text: text }))
                            value: shown
                            onPicked: v => screen.model.pick(modelData.field, v)
                        }
                    }
                    Label { text: Catalog.strings.tacticsRating; color: Theme.onSurfaceVariant }
                    Slider {
                        objectName: "tactic-details-rating"
                        width: parent.width
                        enabled: screen.page.editable // qmllint disable unqualified
                        from: 0; to: 5; stepSize: 1; snapMode: Slider.SnapAlways
                        value: screen.page.rating // qmllint disable unqualified
                        onMoved: screen.model.setRating(value) // qmllint disable unqualified
                    }
                    Label { text: Catalog.strings.tacticsTags; color: Theme.onSurfaceVariant }
                    Flow {
                        objectName: "tactic-details-tags"
                        visible: screen.page.tagLabels.length > 0 // qmllint disable unqualified
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: screen.page.tagLabels // qmllint disable unqualified
                            AppFilterChip {
                                required property string modelData
                                required property int index
                                key: "tactic-details-tag-" + index
                                label: modelData
                                selected: true
                                actionable: screen.page.editable // qmllint disable unqualified
                                onToggled: screen.model.removeTag(screen.page.tagKeys[index]) // qmllint disable unqualified
                            }
                        }
                    }
                    Label {
                        visible: screen.page.tagLabels.length === 0 // qmllint disable unqualified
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
                            enabled: screen.page.editable // qmllint disable unqualified
                            maximumLength: 24
                            placeholderText: Catalog.strings.tacticsTagKey
                            text: screen.page.tagKey // qmllint disable unqualified
                            onTextEdited: screen.model.setTagKey(text) // qmllint disable unqualified
                            onAccepted: screen.model.addTag() // qmllint disable unqualified
                        }
                        TextField {
                            objectName: "tactic-details-tag-value"
                            width: (parent.width - addTag.width - 16) / 2
                            enabled: screen.page.editable // qmllint disable unqualified
                            maximumLength: 48
                            placeholderText: Catalog.strings.tacticsTagValue
                            text: screen.page.tagValue // qmllint disable unqualified
                            onTextEdited: screen.model.setTagValue(text) // qmllint disable unqualified
                            onAccepted: screen.model.addTag() // qmllint disable unqualified
                        }
                        ToolIconButton {
                            id: addTag
                            key: "tactic-details-tag-add"
                            label: Catalog.strings.tacticsAddTag
                            icon: "add"
                            actionable: screen.page.editable // qmllint disable unqualified
                            onActivated: screen.model.addTag() // qmllint disable unqualified
                        }
                    }
                }
            }
        }
    }
}
