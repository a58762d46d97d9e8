import QtQuick
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n
import Corvane.Matches.Workspace.Views

// The modal panel that sets up an export: which tactics, the format, what the boards show and the
// PDF pages' orientation. Stateless: every change leaves as `changed` with the new request, and
// `closed` and `exportRequested` report the buttons. While busy the way out is shut; the choices
// stay enabled and apply to the next export.
Item {
    id: root

    property matchExportRequest request: MatchViewLabels.defaultExportRequest()
    property string currentTacticLabel: ""
    property int tacticCount: 0
    property int categoryCount: 0
    property bool busy: false
    property int progressDone: 0
    property int progressTotal: 0
    property string widthClass: AppUi.widthClass
    property bool desktopPlatform: AppUi.desktopPlatform
    property bool phoneLandscape: AppUi.usePhoneLandscapeChrome
    /// The system's insets over this layer, handed in by the page.
    property real safeTop: 0
    property real safeBottom: 0
    property real safeLeft: 0
    property real safeRight: 0
    /// The board's shared blur: the panel frosts it, so the chrome under the overlay does not
    /// show through the glass.
    property Item backdrop: null

    /// The new request (a `matchExportRequest`).
    signal changed(var request)
    signal closed()
    signal exportRequested()

    readonly property bool phone: widthClass === "compact" || phoneLandscape
    readonly property real margin: phone ? 12 : 24
    readonly property color accent: Theme.fieldOverlayAccent
    readonly property bool compactRows: phoneLandscape || phone
    readonly property string format: request.format
    readonly property bool canExport: MatchViewLabels.canExport(busy, request, tacticCount)

    objectName: "match-export"

    function close() {
        if (!root.busy) root.closed()
    }

    Rectangle {
        objectName: "match-export-scrim"
        anchors.fill: parent
        color: Theme.withOpacity("#000000", 0.45)
        MouseArea {
            // Takes the hover too: the chrome under the scrim shows no tooltips.
            hoverEnabled: true
            anchors.fill: parent
            onClicked: root.close()
        }
    }

    GlassPanel {
        id: panel
        objectName: "match-export-panel"
        backdrop: root.backdrop
        tint: Theme.chromeBackground
        radius: 24
        padding: root.phone ? 14 : 20
        width: Math.min(root.phoneLandscape ? 720 : 640, root.width - 2 * root.margin - root.safeLeft - root.safeRight)
        readonly property real maxHeight: root.height - 2 * root.margin - root.safeTop - root.safeBottom
        height: root.phoneLandscape ? maxHeight
                                    : Math.min(maxHeight, topPadding + bottomPadding + header.height + 12
                                               + singleColumn.implicitHeight + 16 + actions.height + 8 + hint.implicitHeight)
        // Centred in the safe area.
        x: root.safeLeft + (root.width - root.safeLeft - root.safeRight - width) / 2
        y: root.safeTop + (root.height - root.safeTop - root.safeBottom - height) / 2

        MouseArea { anchors.fill: parent }

        // Header.
        Row {
            id: header
            width: parent.width
            height: 48
            spacing: 12
            KitIcon {
                anchors.verticalCenter: parent.verticalCenter
                width: 24; height: 24; size: 24
                name: "share"
                color: root.accent
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: header.width - 24 - closeButton.width - 2 * header.spacing
                Text {
                    objectName: "match-export-title"
                    width: parent.width
                    text: Catalog.strings.matchesExportTactics
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.titleMedium.size
                    font.weight: 700
                    color: Theme.chromeForeground
                }
                MarqueeText {
                    width: parent.width
                    height: implicitHeight
                    text: Catalog.strings.matchesExportSubtitle
                    font: Theme.labelSmall.font
                    color: Theme.withOpacity(Theme.chromeForeground, 0.62)
                    fadeColor: Theme.chromeBackground
                }
            }
            ToolIconButton {
                id: closeButton
                key: "match-export-close"
                anchors.verticalCenter: parent.verticalCenter
                icon: "close"
                label: Catalog.strings.commonClose
                color: Theme.chromeForeground
                actionable: !root.busy
                onActivated: root.close()
            }
        }

        // The sections, shared by both bodies.
        component ScopeRow: Row {
            id: scopeRow
            required property MatchExportOverlay host
            spacing: 10
            MatchChoiceCard {
                objectName: "match-export-scope-current"
                width: (parent.width - parent.spacing) / 2
                compact: scopeRow.host.compactRows
                accentColor: scopeRow.host.accent
                title: Catalog.strings.matchesCurrentTactic
                subtitle: scopeRow.host.currentTacticLabel !== "" ? scopeRow.host.currentTacticLabel : Catalog.strings.matchesCurrentTactic
                chosen: scopeRow.host.request.scope === "current"
                onTapped: scopeRow.host.changed(scopeRow.host.request.withScope("current"))
            }
            MatchChoiceCard {
                objectName: "match-export-scope-all"
                width: (parent.width - parent.spacing) / 2
                compact: scopeRow.host.compactRows
                accentColor: scopeRow.host.accent
                title: Catalog.strings.matchesExportAllTactics
                subtitle: Catalog.strings.matchesExportAllSubtitle(scopeRow.host.tacticCount, scopeRow.host.categoryCount)
                chosen: scopeRow.host.request.scope === "all"
                onTapped: scopeRow.host.changed(scopeRow.host.request.withScope("all"))
            }
        }
        component FormatRow: Flow {
            id: formats
            required property MatchExportOverlay host
            spacing: 10
            readonly property int perLine: formats.host.compactRows ? 2 : 3
            readonly property real cardWidth: (width - (perLine - 1) * spacing) / perLine
            Repeater {
                model: [
                    { format: "png", title: Catalog.strings.matchesExportPng, subtitle: Catalog.strings.matchesExportPngHint, row: formats },
                    { format: "pdf", title: Catalog.strings.matchesExportPdf, subtitle: Catalog.strings.matchesExportPdfHint, row: formats },
                    { format: "mp4", title: Catalog.strings.matchesExportMp4, subtitle: Catalog.strings.matchesExportMp4Hint, row: formats }
                ]
                delegate: MatchChoiceCard {
                    required property var modelData
                    id: formatCard
                    // A delegate reaches the row through its entry, as Qt 6.4 has no bound components.
                    readonly property MatchExportOverlay host: modelData.row.host
                    objectName: "match-export-format-" + modelData.format
                    width: modelData.row.cardWidth
                    compact: formatCard.host.compactRows
                    accentColor: formatCard.host.accent
                    title: modelData.title
                    subtitle: modelData.subtitle
                    chosen: formatCard.host.format === modelData.format
                    onTapped: formatCard.host.changed(formatCard.host.request.withFormat(modelData.format))
                }
            }
        }
        component IncludeSwitch: Item {
            id: includeSwitch
            property string include: ""
            property string label: ""
            property bool value: false
            objectName: "match-export-include-" + include
            width: parent ? parent.width : 0
            // A long label takes a second line beside its switch rather than an ellipsis, and a
            // single word wider than the line (German's compounds) breaks inside itself.
            height: Math.max(36, includeLabel.implicitHeight + 8)
            Text {
                id: includeLabel
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - toggle.width - 8
                text: includeSwitch.label
                textFormat: Text.PlainText
                wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                maximumLineCount: 2
                elide: Text.ElideRight
                font: Theme.labelLarge.font
                color: Theme.chromeForeground
            }
            MatchChromeSwitch {
                id: toggle
                objectName: "match-export-switch"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                checked: includeSwitch.value
                onToggled: on => root.changed(root.request.withInclude(includeSwitch.include, on))
            }
        }
        component IncludeBlock: Row {
            id: includeBlock
            required property MatchExportOverlay host
            spacing: 16
            Column {
                width: (parent.width - parent.spacing) / 2
                IncludeSwitch { include: "title"; label: Catalog.strings.matchesExportIncludeTitle; value: includeBlock.host.request.title }
                IncludeSwitch { include: "category"; label: Catalog.strings.matchesExportCategoryNumber; value: includeBlock.host.request.category }
                IncludeSwitch { include: "playerNames"; label: Catalog.strings.matchesExportPlayerNames; value: includeBlock.host.request.playerNames }
            }
            Column {
                width: (parent.width - parent.spacing) / 2
                IncludeSwitch { include: "shirtNumbers"; label: Catalog.strings.matchesExportShirtNumbers; value: includeBlock.host.request.shirtNumbers }
                IncludeSwitch { include: "navigationHints"; label: Catalog.strings.matchesExportNavHints; value: includeBlock.host.request.navigationHints }
                IncludeSwitch {
                    visible: MatchViewLabels.offersPhaseSheets(includeBlock.host.format)
                    objectName: visible ? "match-export-phase-sheets" : ""
                    include: "phaseSheets"
                    label: Catalog.strings.matchesExportPhaseSheets
                    value: includeBlock.host.request.phaseSheets
                }
            }
        }
        component SummaryBar: Rectangle {
            id: summaryBar
            required property MatchExportOverlay host
            objectName: "match-export-summary"
            height: 44
            radius: 12
            color: Theme.withOpacity(Theme.chromeForeground, 0.08)
            MarqueeText {
                objectName: "match-export-summary-text"
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 24 - (orientation.visible ? orientation.width + 8 : 0)
                height: implicitHeight
                text: MatchViewLabels.exportSummary(Catalog.strings, summaryBar.host.request, summaryBar.host.tacticCount)
                font: Theme.labelLarge.font
                color: Theme.chromeForeground
                fadeColor: Theme.chromeBackground
            }
            AppPopupMenuButton {
                id: orientation
                visible: MatchViewLabels.offersOrientation(summaryBar.host.format)
                key: visible ? "match-export-orientation" : ""
                anchors.right: parent.right
                anchors.rightMargin: 6
                anchors.verticalCenter: parent.verticalCenter
                padding: 6
                tooltip: Catalog.strings.matchesExportOrientation
                entries: [
                    { value: true, text: Catalog.strings.matchesLandscape, key: "match-export-landscape" },
                    { value: false, text: Catalog.strings.matchesPortrait, key: "match-export-portrait" }
                ]
                onSelected: value => root.changed(root.request.withLandscape(value))
                Row {
                    spacing: 6
                    KitIcon {
                        objectName: "match-export-orientation-icon"
                        anchors.verticalCenter: parent.verticalCenter
                        width: 16; height: 16; size: 16
                        name: summaryBar.host.request.landscape ? "phone-landscape" : "phone-portrait"
                        color: Theme.chromeForeground
                    }
                    Text {
                        objectName: "match-export-orientation-label"
                        anchors.verticalCenter: parent.verticalCenter
                        text: MatchViewLabels.exportOrientation(Catalog.strings, summaryBar.host.request.landscape)
                        textFormat: Text.PlainText
                        font: Theme.labelMedium.font
                        color: Theme.chromeForeground
                    }
                }
            }
        }

        // One scrolling column, or two columns in phone landscape.
        Flickable {
            id: body
            objectName: "match-export-body"
            y: header.height + 12
            width: parent.width
            height: parent.height - y - 16 - actions.height - 8 - hint.implicitHeight
            clip: true
            visible: !root.phoneLandscape
            contentHeight: singleColumn.implicitHeight
            boundsBehavior: Flickable.StopAtBounds
            Column {
                id: singleColumn
                width: body.width
                spacing: 8
                MatchSectionLabel { width: parent.width; text: Catalog.strings.matchesExportWhat }
                ScopeRow { host: root as MatchExportOverlay; width: parent.width }
                MatchSectionLabel { width: parent.width; text: Catalog.strings.matchesExportFormat; topPadding: 8 }
                FormatRow { host: root as MatchExportOverlay; width: parent.width }
                MatchSectionLabel { width: parent.width; text: Catalog.strings.matchesExportInclude; topPadding: 8 }
                IncludeBlock { host: root as MatchExportOverlay; width: parent.width }
                SummaryBar { host: root as MatchExportOverlay; width: parent.width }
            }
        }
        Row {
            objectName: "match-export-columns"
            visible: root.phoneLandscape
            y: header.height + 8
            width: parent.width
            height: body.height
            spacing: 16
            Flickable {
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                clip: true
                contentHeight: leftColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: leftColumn
                    width: parent.width
                    spacing: 6
                    MatchSectionLabel { width: parent.width; text: Catalog.strings.matchesExportWhat }
                    ScopeRow { host: root as MatchExportOverlay; width: parent.width }
                    MatchSectionLabel { width: parent.width; text: Catalog.strings.matchesExportFormat; topPadding: 6 }
                    FormatRow { host: root as MatchExportOverlay; width: parent.width }
                }
            }
            Flickable {
                width: (parent.width - parent.spacing) / 2
                height: parent.height
                clip: true
                contentHeight: rightColumn.implicitHeight
                boundsBehavior: Flickable.StopAtBounds
                Column {
                    id: rightColumn
                    width: parent.width
                    spacing: 6
                    MatchSectionLabel { width: parent.width; text: Catalog.strings.matchesExportInclude }
                    IncludeBlock { host: root as MatchExportOverlay; width: parent.width }
                    SummaryBar { host: root as MatchExportOverlay; width: parent.width }
                }
            }
        }

        // Actions.
        Row {
            id: actions
            anchors.bottom: hint.top
            anchors.bottomMargin: 8
            anchors.right: parent.right
            height: root.phone ? 40 : 48
            spacing: 10
            MatchChromeButton {
                objectName: "match-export-cancel"
                anchors.verticalCenter: parent.verticalCenter
                height: parent.height
                text: Catalog.strings.commonCancel
                actionable: !root.busy
                onClicked: root.close()
            }
            // Busy, the ring turns where the share icon stands and the button takes no clicks.
            AppGradientButton {
                key: "match-export-confirm"
                anchors.verticalCenter: parent.verticalCenter
                minimumHeight: parent.height
                color: root.accent
                foregroundColor: "#091524"
                busy: root.busy
                icon: "share"
                label: root.busy ? MatchViewLabels.exportProgress(Catalog.strings, root.progressDone, root.progressTotal)
                                 : MatchViewLabels.exportAction(Catalog.strings, root.format)
                actionable: root.canExport
                onActivated: root.exportRequested()
            }
        }
        Text {
            id: hint
            objectName: "match-export-hint"
            anchors.bottom: parent.bottom
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Catalog.strings.matchesExportFullPitchHint
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font: Theme.labelSmall.font
            color: Theme.withOpacity(Theme.chromeForeground, 0.55)
        }
    }
}
