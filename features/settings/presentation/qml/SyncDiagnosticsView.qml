import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.L10n
import Corvane.UiKit
import Corvane.Settings

// The sync diagnostics: the attention banner, the four stat cards, the manual sync, the change
// cards by group, the report for the clipboard and the system card. Embedded it shows its own
// overflow menu; the screen puts that menu into its app bar.
Item {
    id: view

    property bool standalone: false
    readonly property SyncDiagnosticsModel model: SettingsScreens.diagnostics(view)
    readonly property bool wide: width >= 520
    readonly property var menuValues: view.model.menuValues
    readonly property var menuEntries: view.menuValues.map(value => ({
        value: value,
        key: value === "discard-failed" ? "discard-failed-sync"
           : value === "discard-pending" ? "discard-pending-sync" : "reset-local-data",
        text: value === "discard-failed" ? Catalog.strings.settingsDiscardFailedSync
            : value === "discard-pending" ? Catalog.strings.settingsDiscardRemaining : Catalog.strings.settingsResetLocalData,
        enabled: !view.model.busy
    }))

    signal snackbarRequested(string message)

    /// Ties a change card to the view: it follows the view's sync state and its buttons act here.
    function attachCard(card, rejected) {
        card.canRetry = Qt.binding(() => view.model.canSync)
        card.busy = Qt.binding(() => view.model.busy)
        if (rejected) {
            card.retry.connect(() => view.model.retryItem(card.rootTable, card.rootId))
            card.discard.connect(() => {
                confirm.action = "discard-item"
                confirm.rootTable = card.rootTable
                confirm.rootId = card.rootId
                confirm.ask(Catalog.strings.settingsDiscardFailedSyncTitle,
                            Catalog.strings.settingsDiscardFailedSyncBody,
                            Catalog.strings.settingsDiscardLocalCopy)
            })
        } else {
            card.retry.connect(() => view.model.retrySync())
        }
    }

    function menuPicked(value) {
        if (value === "discard-failed") {
            confirm.action = "discard-failed"
            confirm.ask(Catalog.strings.settingsDiscardFailedSyncTitle, Catalog.strings.settingsDiscardFailedSyncBody,
                        Catalog.strings.settingsDiscardFailedSync)
        } else if (value === "discard-pending") {
            confirm.action = "discard-pending"
            confirm.ask(Catalog.strings.settingsDiscardRemainingTitle, Catalog.strings.settingsDiscardRemainingBody,
                        Catalog.strings.settingsDiscardRemaining)
        } else if (value === "reset-local") {
            confirm.action = "reset-local"
            confirm.ask(Catalog.strings.settingsResetLocalDataTitle, view.model.resetBody,
                        Catalog.strings.settingsResetLocalData)
        }
    }

    objectName: "sync-diagnostics-view"
    // The first cloud check runs after the first frame.
    Timer { interval: 0; running: true; onTriggered: view.model.start() }
    Component.onDestruction: view.model.close()

    Connections {
        target: view.model
        function onSnackbar(message) { view.snackbarRequested(message) }
    }

    Flickable {
        id: scroller
        anchors.fill: parent
        contentWidth: width
        contentHeight: column.implicitHeight + 32
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            x: view.standalone ? Math.max(16, (scroller.width - 720) / 2) : 24
            y: 16
            width: view.standalone ? Math.min(720, scroller.width - 32) : scroller.width - 48
            spacing: 12

            AppPopupMenuButton {
                key: "sync-diagnostics-overflow"
                visible: !view.standalone && view.model.hasMenu
                anchors.right: parent.right
                iconName: "more-vert"
                tooltip: Catalog.strings.commonMore
                entries: view.menuEntries
                onSelected: (value) => view.menuPicked(value)
            }

            Text {
                visible: view.standalone
                width: parent.width
                text: Catalog.strings.settingsDiagnosticsDescription
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.bodyMedium.font
                color: Theme.mutedText
            }

            Rectangle {
                objectName: "sync-attention-banner"
                visible: view.model.showBanner
                width: parent.width
                height: banner.implicitHeight + 24
                radius: 12
                color: "transparent"
                border.color: Theme.withOpacity(Theme.error, 0.7)
                Grid {
                    id: banner
                    x: 12
                    y: 12
                    width: parent.width - 24
                    columns: view.wide ? 2 : 1
                    spacing: 12
                    Row {
                        width: view.wide ? banner.width - retryButton.width - 12 : banner.width
                        spacing: 10
                        KitIcon { width: 22; height: 22; name: "warning"; color: Theme.error }
                        Column {
                            width: parent.width - 32
                            spacing: 2
                            Text {
                                text: Catalog.strings.settingsSyncNeedsAttention
                                textFormat: Text.PlainText
                                font: Theme.titleSmall.font
                                color: Theme.onSurface
                            }
                            Text {
                                objectName: "sync-attention-message"
                                width: parent.width
                                text: view.model.bannerMessage
                                textFormat: Text.PlainText
                                wrapMode: Text.WordWrap
                                font: Theme.bodySmall.font
                                color: Theme.onSurfaceVariant
                            }
                        }
                    }
                    Button {
                        id: retryButton
                        objectName: "retry-sync"
                        width: view.wide ? implicitWidth : banner.width
                        highlighted: true
                        enabled: view.model.canSync && !view.model.busy
                        text: view.model.busy ? Catalog.strings.settingsSyncing : Catalog.strings.settingsRetrySync
                        onClicked: view.model.retrySync()
                    }
                }
            }

            SectionLabel { text: Catalog.strings.settingsSyncOverview }
            Grid {
                id: stats
                width: parent.width
                columns: view.wide ? 4 : 2
                spacing: 8
                readonly property real cardWidth: (width - (columns - 1) * spacing) / columns
                Repeater {
                    onItemAdded: (index, item) => item.width = Qt.binding(() => stats.cardWidth)
                    model: [
                        { key: "sync-pending", icon: "schedule", color: Theme.warning,
                          label: Catalog.strings.settingsSyncPending, value: view.model.pendingText },
                        { key: "sync-incoming", icon: "cloud-download", color: view.model.remoteAhead >= 1 ? Theme.warning : Theme.success,
                          label: Catalog.strings.settingsSyncIncoming, value: view.model.incomingText },
                        { key: "sync-failed", icon: "error", color: Theme.error,
                          label: Catalog.strings.settingsSyncFailed, value: view.model.failedText },
                        { key: "sync-last", icon: "check-circle", color: Theme.success,
                          label: Catalog.strings.settingsLastSynced, value: view.model.lastSyncedText }
                    ]
                    delegate: Rectangle {
                        id: stat
                        required property var modelData
                        objectName: modelData.key
                        height: 84
                        radius: 12
                        color: Theme.surfaceContainer
                        border.color: Theme.outlineVariant
                        Column {
                            x: 12
                            y: 12
                            width: parent.width - 24
                            spacing: 4
                            KitIcon { objectName: stat.modelData.key + "-icon"; width: 20; height: 20; name: stat.modelData.icon; color: stat.modelData.color }
                            Text {
                                width: parent.width
                                text: stat.modelData.label
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.labelSmall.font
                                color: Theme.mutedText
                            }
                            Text {
                                objectName: stat.modelData.key + "-value"
                                width: parent.width
                                text: stat.modelData.value
                                textFormat: Text.PlainText
                                elide: Text.ElideRight
                                font: Theme.titleSmall.font
                                color: Theme.onSurface
                            }
                        }
                    }
                }
            }

            Text {
                objectName: "sync-cloud-hint"
                visible: view.model.showCloudHint
                width: parent.width
                text: Catalog.strings.settingsCloudUpdatesHint
                textFormat: Text.PlainText
                wrapMode: Text.WordWrap
                font: Theme.bodySmall.font
                color: Theme.mutedText
            }

            Button {
                objectName: "manual-sync"
                width: view.wide ? implicitWidth : parent.width
                highlighted: !view.model.showBanner
                variant: view.model.showBanner ? "tonal" : "filled"
                icon.name: "sync"
                enabled: view.model.canSync && !view.model.busy
                text: view.model.busy ? Catalog.strings.settingsSyncing : Catalog.strings.settingsManualSync
                onClicked: view.model.manualSync()
            }

            SectionLabel { visible: view.model.rejected.count > 0; text: Catalog.strings.settingsRejectedChanges }
            Repeater {
                model: view.model.rejected
                onItemAdded: (index, item) => view.attachCard(item, true)
                delegate: SyncChangeCard {
                    required property string rootTable
                    objectName: "rejected-" + rootId
                    markedFailed: true
                    discardable: true
                }
            }
            SectionLabel { visible: view.model.failed.count > 0; text: Catalog.strings.settingsFailedChanges }
            Repeater {
                model: view.model.failed
                onItemAdded: (index, item) => view.attachCard(item, false)
                delegate: SyncChangeCard { markedFailed: true }
            }
            SectionLabel { visible: view.model.pending.count > 0; text: Catalog.strings.settingsPendingChanges }
            Repeater {
                model: view.model.pending
                onItemAdded: (index, item) => view.attachCard(item, false)
                delegate: SyncChangeCard {}
            }

            Button {
                objectName: "copy-diagnostics"
                variant: "text"
                icon.name: "copy"
                text: Catalog.strings.settingsCopyDiagnostics
                onClicked: view.model.copyReport()
            }

            SectionLabel { text: Catalog.strings.settingsSystemInformation }
            Rectangle {
                width: parent.width
                height: 96
                radius: 12
                color: Theme.surfaceContainer
                border.color: Theme.outlineVariant
                Column {
                    anchors.fill: parent
                    anchors.margins: 12
                    Repeater {
                        model: [
                            { label: Catalog.strings.settingsAppVersionLabel, value: view.model.appVersion },
                            { label: Catalog.strings.settingsDatabaseSchemaLabel, value: String(view.model.schemaVersion) }
                        ]
                        delegate: Item {
                            id: fact
                            required property var modelData
                            required property int index
                            width: parent.width
                            height: 36
                            Rectangle { visible: fact.index > 0; width: parent.width; height: 1; color: Theme.divider }
                            Text {
                                anchors.verticalCenter: parent.verticalCenter
                                text: fact.modelData.label
                                textFormat: Text.PlainText
                                font: Theme.bodyMedium.font
                                color: Theme.onSurface
                            }
                            Text {
                                anchors { right: parent.right; verticalCenter: parent.verticalCenter }
                                text: fact.modelData.value
                                textFormat: Text.PlainText
                                font: Theme.bodyMedium.font
                                color: Theme.mutedText
                            }
                        }
                    }
                }
            }
        }
    }

    SettingsConfirmDialog {
        id: confirm
        property string action: ""
        property string rootTable: ""
        property string rootId: ""
        parent: Overlay.overlay
        onAnswered: (yes) => {
            if (!yes) return
            if (confirm.action === "discard-item") view.model.discardItem(confirm.rootTable, confirm.rootId)
            else if (confirm.action === "discard-failed") view.model.discardRejected()
            else if (confirm.action === "discard-pending") view.model.discardRemaining()
            else if (confirm.action === "reset-local") view.model.resetLocal()
        }
    }
}
