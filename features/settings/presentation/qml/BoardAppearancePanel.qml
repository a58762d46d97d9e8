import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Settings

// The floating board preferences over one tactic: its own copy, saved at once; the active team's
// other-team shirt. Always drawn on the dark chrome, whatever the app's theme mode.
GlassPanel {
    id: panel

    property string tacticId: ""
    property bool readOnly: false
    readonly property BoardAppearanceModel model: SettingsScreens.boardPanel(panel.tacticId)

    signal closeRequested()

    key: "board-preferences-panel"
    radius: 20
    leftPadding: 16
    topPadding: 12
    rightPadding: 12
    bottomPadding: 16
    tint: Theme.chromeBackground
    elevation: Theme.elevationFloating

    Binding { target: panel.model; property: "readOnly"; value: panel.readOnly }

    Item {
        anchors.fill: parent

        Item {
            id: header
            width: parent.width
            height: Math.max(titles.implicitHeight, close.height)
            Column {
                id: titles
                anchors { left: parent.left; right: close.left; verticalCenter: parent.verticalCenter }
                Text {
                    text: Catalog.strings.settingsBoardPreferencesTitle
                    textFormat: Text.PlainText
                    font: Theme.titleSmall.font
                    color: Theme.chromeForeground
                }
                Text {
                    text: Catalog.strings.settingsBoardPreferencesSubtitle
                    textFormat: Text.PlainText
                    font: Theme.bodySmall.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.64)
                }
            }
            ToolButton {
                id: close
                objectName: "board-preferences-close"
                anchors.right: parent.right
                ToolTip.visible: hovered
                ToolTip.text: Catalog.strings.commonClose
                contentItem: KitIcon { width: 20; height: 20; name: "close"; color: Theme.chromeForeground }
                onClicked: panel.closeRequested()
            }
        }

        BusyIndicator {
            anchors.centerIn: parent
            visible: !panel.model.ready
            running: visible
        }

        Flickable {
            id: body
            visible: panel.model.ready
            anchors { left: parent.left; right: parent.right; top: header.bottom; topMargin: 12; bottom: parent.bottom }
            contentWidth: width
            contentHeight: bodyColumn.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds

            Column {
                id: bodyColumn
                width: body.width - 8
                spacing: 16
                MarkerAppearanceControls {
                    model: panel.model
                    ink: Theme.chromeForeground
                    muted: Theme.withOpacity(Theme.chromeForeground, 0.64)
                    line: Theme.chromeBorder
                    accent: Theme.accent
                }
                BoardLayerVisibilityControls {
                    model: panel.model
                    ink: Theme.chromeForeground
                    muted: Theme.withOpacity(Theme.chromeForeground, 0.64)
                    accent: Theme.accent
                }
                Column {
                    visible: panel.model.hasKit
                    width: parent.width
                    spacing: 12
                    Text {
                        width: parent.width
                        text: Catalog.strings.teamsOppositionKitHint
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font: Theme.bodySmall.font
                        color: Theme.withOpacity(Theme.chromeForeground, 0.64)
                    }
                    Column {
                        objectName: "other-team-shirt-picker"
                        width: parent.width
                        spacing: 8
                        Row {
                            spacing: 8
                            Rectangle {
                                width: 20; height: 20; radius: 10
                                color: panel.model.oppositionPrimary
                                border.color: Theme.chromeBorder
                            }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: Catalog.strings.settingsOtherTeamShirt
                                textFormat: Text.PlainText
                                font: Theme.bodyMedium.font
                                color: Theme.chromeForeground
                            }
                        }
                        Flow {
                            width: parent.width
                            spacing: 8
                            Repeater {
                                model: SettingsScreens.oppositionPalette()
                                // Each swatch shows whether it is the chosen colour and picks it on a tap.
                                onItemAdded: (index, item) => {
                                    item.chosen = Qt.binding(() => Qt.colorEqual(item.modelData, panel.model.oppositionPrimary))
                                    item.picked.connect(() => panel.model.setOppositionColor(item.modelData))
                                }
                                delegate: Rectangle {
                                    id: swatch
                                    required property color modelData
                                    property bool chosen: false
                                    signal picked()
                                    width: 28; height: 28; radius: 14
                                    color: swatch.modelData
                                    border.width: swatch.chosen ? 3 : 1
                                    border.color: swatch.chosen ? Theme.accent : Theme.chromeBorder
                                    MouseArea { anchors.fill: parent; onClicked: swatch.picked() }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
