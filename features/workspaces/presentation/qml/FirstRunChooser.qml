import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Workspaces

// The first run's chooser: the heading, the sport grid with its error line, and the footer with
// the hint and the continue button.
Item {
    id: chooser
    objectName: "first-run-chooser"

    /// The screen's model: sports, selection, busy, error and the continue action.
    required property var model
    /// The screen's layout (`layout`): spacings, columns, tile height and the narrow footer.
    required property var frame

    Column {
        id: heading
        width: parent.width
        spacing: 8
        Text {
            text: Catalog.strings.workspaceSetupEyebrow.toUpperCase()
            textFormat: Text.PlainText
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
            font.letterSpacing: 1.6
            color: Theme.primary
        }
        Text {
            objectName: "first-run-title"
            width: parent.width
            text: Catalog.strings.workspaceChooseSport
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.headlineMedium.font
            color: Theme.onSurface
        }
        Text {
            width: parent.width
            text: Catalog.strings.workspaceFirstRunSubtitle
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodyMedium.font
            color: Theme.onSurfaceVariant
        }
    }

    Flickable {
        id: scroller
        anchors.top: heading.bottom
        anchors.topMargin: 20
        anchors.bottom: divider.top
        anchors.bottomMargin: chooser.frame.dividerSpacing
        width: parent.width
        clip: true
        contentWidth: width
        contentHeight: list.height
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: list
            width: scroller.width
            spacing: 12
            SportChoiceGrid {
                width: parent.width
                height: implicitHeight
                metrics: chooser.model
                sports: chooser.model.sports
                enabledSportIds: chooser.model.enabledSportIds
                selectedSportId: chooser.model.selectedSportId
                columns: chooser.frame.columns
                tileHeight: chooser.frame.tileHeight
                onSelected: (sportId) => chooser.model.select(sportId)
            }
            Text {
                objectName: "first-run-error"
                visible: chooser.model.error !== ""
                width: parent.width
                wrapMode: Text.WordWrap
                text: chooser.model.error
                textFormat: Text.PlainText
                font: Theme.bodyMedium.font
                color: Theme.error
            }
        }
    }

    Rectangle {
        id: divider
        anchors.bottom: footer.top
        anchors.bottomMargin: chooser.frame.dividerSpacing
        width: parent.width
        height: 1
        color: Theme.divider
    }

    Item {
        id: footer
        anchors.bottom: parent.bottom
        width: parent.width
        height: chooser.frame.narrowFooter ? hint.implicitHeight + 12 + 52 : Math.max(52, hint.implicitHeight)

        Text {
            id: hint
            width: chooser.frame.narrowFooter ? parent.width : parent.width - continueButton.width - 16
            anchors.verticalCenter: chooser.frame.narrowFooter ? undefined : parent.verticalCenter
            text: Catalog.strings.workspaceFirstRunHint
            textFormat: Text.PlainText
            wrapMode: Text.WordWrap
            font: Theme.bodySmall.font
            color: Theme.mutedText
        }

        TextMetrics {
            id: continueMetrics
            font: continueButton.font
            text: continueButton.text
        }

        Button {
            id: continueButton
            objectName: "first-run-continue"
            Accessible.name: text
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            // The label, then the ring while busy or the arrow otherwise.
            readonly property real naturalWidth: leftPadding + rightPadding + continueMetrics.advanceWidth
                                                 + spacing + (chooser.model.busy ? 18 : 20)
            width: chooser.frame.narrowFooter ? parent.width : Math.min(naturalWidth, parent.width * 0.6)
            height: 52
            spacing: 10
            enabled: chooser.model.canContinue
            text: chooser.model.continueText
            Behavior on width { NumberAnimation { duration: 120 } }
            onClicked: chooser.model.submit()

            contentItem: Item {
                implicitWidth: continueMetrics.advanceWidth + continueButton.spacing + 20
                implicitHeight: 24
                Row {
                    anchors.centerIn: parent
                    width: Math.min(implicitWidth, parent.width)
                    spacing: continueButton.spacing
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(continueMetrics.advanceWidth + 1,
                                        continueButton.availableWidth - continueButton.spacing - 20)
                        text: continueButton.text
                        textFormat: Text.PlainText
                        elide: Text.ElideRight
                        maximumLineCount: 1
                        font: continueButton.font
                        color: continueButton.ink // qmllint disable type
                    }
                    BusyIndicator {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: chooser.model.busy
                        running: visible
                        width: 18
                        height: 18
                    }
                    Text {
                        anchors.verticalCenter: parent.verticalCenter
                        visible: !chooser.model.busy
                        text: "\u2192"
                        textFormat: Text.PlainText
                        font.family: Theme.fontFamily
                        font.pixelSize: 20
                        color: continueButton.ink // qmllint disable type
                    }
                }
            }
        }
    }
}
