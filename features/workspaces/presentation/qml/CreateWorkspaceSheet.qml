import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Workspaces

// Making a named workspace for one sport: the name, the sport grid and Create. The repository makes
// the new workspace active; the sheet closes with its id (`finished`), or without one.
Popup {
    id: sheet
    objectName: "create-workspace-sheet"
    property var model: null

    signal finished(string workspaceId)

    function show(initialSportId, lockSport) {
        sheet.model = WorkspaceScreens.createSheet(initialSportId, lockSport)
        sheet.open()
    }

    parent: Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: Math.min(720, (parent ? parent.width : 720) - 48)
    height: Math.min(implicitHeight, (parent ? parent.height : 800) - 48)
    x: ((parent ? parent.width : width) - width) / 2
    y: Math.max(24, ((parent ? parent.height : height) - height) / 2)
    padding: 24
    onOpened: nameField.forceActiveFocus()
    onClosed: sheet.model = null

    background: Rectangle { radius: 20; color: Theme.surface }

    contentItem: Flickable { // qmllint disable deferred-property-id
        id: scroller
        implicitHeight: body.implicitHeight
        contentHeight: body.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: body
            width: scroller.width
            spacing: 16
            readonly property real contentWidth: width
            readonly property bool compactFooter: sheet.model ? sheet.model.compactFooter(width) : true

            Row {
                width: parent.width
                spacing: 12
                Rectangle {
                    width: 44
                    height: 44
                    radius: 12
                    color: Theme.withOpacity(Theme.primary, 0.12)
                    KitIcon { anchors.centerIn: parent; width: 24; height: 24; name: "layers"; color: Theme.primary }
                }
                Column {
                    width: parent.width - 44 - 44 - 24
                    spacing: 4
                    Text {
                        width: parent.width
                        text: Catalog.strings.workspaceNew
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.titleLarge.size
                        font.weight: Font.DemiBold
                        color: Theme.onSurface
                    }
                    Text {
                        width: parent.width
                        text: Catalog.strings.workspaceCreateSubtitle
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodyMedium.size
                        color: Theme.onSurfaceVariant
                    }
                }
                ToolIconButton {
                    key: "create-workspace-close"
                    icon: "close"
                    label: Catalog.strings.commonClose
                    onActivated: sheet.close()
                }
            }

            Column {
                width: parent.width
                spacing: 6
                TextField {
                    id: nameField
                    objectName: "create-workspace-name"
                    width: parent.width
                    label: Catalog.strings.workspaceNameLabel
                    maximumLength: sheet.model ? sheet.model.maxLength : 20
                    enabled: sheet.model !== null && !sheet.model.busy
                    inputMethodHints: Qt.ImhPreferUppercase
                    EnterKey.type: Qt.EnterKeyNext
                    rightPadding: check.visible ? 40 : 12
                    text: sheet.model ? sheet.model.name : ""
                    onTextEdited: if (sheet.model) sheet.model.name = text
                    onAccepted: if (sheet.model) sheet.model.submit()
                    KitIcon {
                        id: check
                        objectName: "create-workspace-name-valid"
                        visible: sheet.model !== null && sheet.model.nameValid
                        anchors.right: parent.right
                        anchors.rightMargin: 10
                        anchors.verticalCenter: parent.verticalCenter
                        width: 20
                        height: 20
                        name: "check-circle"
                        color: Theme.success
                    }
                }
            }

            Column {
                width: parent.width
                spacing: 4
                Text {
                    text: Catalog.strings.commonSport
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.labelLarge.size
                    color: Theme.onSurface
                }
                Text {
                    width: parent.width
                    text: Catalog.strings.workspaceFirstRunHint
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.bodySmall.size
                    color: Theme.onSurfaceVariant
                }
            }

            // Shown once the sheet holds its model: the grid measures itself through it.
            SportChoiceGrid {
                objectName: "create-workspace-grid"
                visible: sheet.model !== null
                width: parent.width
                metrics: sheet.model
                sports: sheet.model ? sheet.model.sports : []
                selectedSportId: sheet.model ? sheet.model.sportId : ""
                enabledSportIds: sheet.model ? sheet.model.enabledSportIds : []
                columns: sheet.model ? sheet.model.columns(width) : 2
                onSelected: (sportId) => sheet.model.select(sportId)
            }

            Text {
                objectName: "create-workspace-error"
                visible: sheet.model !== null && sheet.model.error !== ""
                width: parent.width
                text: sheet.model ? sheet.model.error : ""
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font.family: Theme.fontFamily
                font.pixelSize: Theme.bodySmall.size
                color: Theme.error
            }

            Grid {
                id: footer
                objectName: body.compactFooter ? "create-workspace-footer-compact" : "create-workspace-footer"
                width: parent.width
                columns: body.compactFooter ? 1 : 2
                rowSpacing: 12
                columnSpacing: 16

                Row {
                    width: body.compactFooter ? footer.width : footer.width - actions.width - 16
                    spacing: 8
                    KitIcon {
                        objectName: "create-workspace-note-icon"
                        width: 18
                        height: 18
                        size: 18
                        anchors.verticalCenter: parent.verticalCenter
                        name: "lock"
                        color: Theme.onSurfaceVariant
                    }
                    Text {
                        width: parent.width - 26
                        anchors.verticalCenter: parent.verticalCenter
                        text: Catalog.strings.workspaceSportLocked
                        textFormat: Text.PlainText
                        wrapMode: Text.WordWrap
                        font.family: Theme.fontFamily
                        font.pixelSize: Theme.bodySmall.size
                        color: Theme.onSurfaceVariant
                    }
                }
                Grid {
                    id: actions
                    columns: body.compactFooter ? 1 : 2
                    spacing: 8
                    layoutDirection: Qt.LeftToRight
                    // Stacked, Create comes first; side by side, Cancel then Create.
                    Button {
                        id: cancelButton
                        objectName: "create-workspace-cancel"
                        visible: !body.compactFooter
                        text: Catalog.strings.commonCancel
                        enabled: sheet.model !== null && !sheet.model.busy
                        variant: "outlined"
                        onClicked: sheet.close()
                    }
                    Button {
                        objectName: "create-workspace-submit"
                        width: body.compactFooter ? footer.width : implicitWidth
                        highlighted: true
                        enabled: sheet.model !== null && sheet.model.canSubmit
                        text: sheet.model && sheet.model.busy ? Catalog.strings.commonCreating
                                                              : Catalog.strings.workspaceCreateAction + "  →"
                        BusyIndicator {
                            visible: sheet.model !== null && sheet.model.busy
                            running: visible
                            width: 18
                            height: 18
                            anchors.right: parent.right
                            anchors.rightMargin: 12
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        onClicked: sheet.model.submit()
                    }
                    Button {
                        objectName: "create-workspace-cancel-stacked"
                        visible: body.compactFooter
                        width: footer.width
                        text: Catalog.strings.commonCancel
                        enabled: sheet.model !== null && !sheet.model.busy
                        variant: "outlined"
                        onClicked: sheet.close()
                    }
                }
            }
        }
    }

    Connections {
        target: sheet.model
        function onCreated(workspaceId) {
            sheet.close()
            sheet.finished(workspaceId)
        }
    }
}
