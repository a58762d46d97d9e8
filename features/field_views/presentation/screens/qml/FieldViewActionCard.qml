import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Board

// The selected view's card under the preview: its thumbnail, name, source, mode and coverage, the
// favourite heart, Edit for a writer and "Use this view" for a validated view.
Rectangle {
    id: card
    objectName: "field-view-action-card"
    required property var model
    required property var selection
    property bool canEdit: false
    property bool phone: false

    implicitHeight: content.implicitHeight + (phone ? 32 : 36)
    radius: 12
    color: Theme.surface
    border.width: 1
    border.color: Theme.outlineVariant

    Column {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: card.phone ? 16 : 18 }
        spacing: 16

        Row {
            id: identity
            width: parent.width
            // A narrow card (a narrow window's column) gives the name the room a larger picture took.
            readonly property bool narrow: card.phone || width < 360
            readonly property real thumb: narrow ? 44 : 66
            spacing: narrow ? 12 : 20
            FieldPreview {
                width: identity.thumb
                height: width
                radius: 10
                sportId: card.selection.sportId
                cameraConfig: card.selection.cameraConfig
            }
            Column {
                width: parent.width - identity.thumb - 44 - 2 * identity.spacing
                spacing: 4
                // The source badge follows the name, on the next line when both do not fit.
                Flow {
                    width: parent.width
                    spacing: 10
                    MarqueeText {
                        objectName: "field-view-action-card-name"
                        width: Math.min(implicitWidth, parent.width)
                        height: 32
                        text: card.selection.name
                        font: Theme.headlineSmall.font
                    }
                    Item {
                        width: sourceBadge.width
                        height: 32
                        Rectangle {
                            id: sourceBadge
                            anchors.verticalCenter: parent.verticalCenter
                            width: sourceLabel.implicitWidth + 16
                            height: sourceLabel.implicitHeight + 6
                            radius: 8
                            color: Theme.withOpacity(Theme.accent, 0.18)
                            Label {
                                id: sourceLabel
                                anchors.centerIn: parent
                                text: card.selection.sourceLabel
                                font: Theme.labelMedium.font
                                color: Theme.onSurface
                                textFormat: Text.PlainText
                            }
                        }
                    }
                }
                Label {
                    text: card.selection.modeLine
                    font: Theme.bodyMedium.font
                    color: Theme.mutedText
                    textFormat: Text.PlainText
                }
            }
            FieldViewHeart {
                objectName: "field-view-action-card-favorite"
                favorite: card.selection.favorite
                onToggled: card.model.toggleFavorite(card.selection.viewId)
            }
        }

        Flow {
            width: parent.width
            spacing: 12
            layoutDirection: Qt.RightToLeft
            Button {
                objectName: "use-this-view"
                variant: "filled"
                icon.name: "check"
                icon.width: 20
                icon.height: 20
                enabled: card.selection.canUse
                text: card.phone ? Catalog.strings.fieldViewsUse : Catalog.strings.fieldViewsUseThisView
                onClicked: card.model.use(card.selection.viewId)
            }
            AppOutlinedButton {
                key: "field-view-action-card-edit"
                visible: card.canEdit
                width: card.phone ? implicitWidth : 180
                label: Catalog.strings.fieldViewsEdit
                onActivated: card.model.openEditor(card.selection.viewId)
            }
        }
    }
}
