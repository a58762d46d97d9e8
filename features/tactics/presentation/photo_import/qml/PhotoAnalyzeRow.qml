import QtQuick
import QtQuick.Controls
import CorvaneStyle
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The upload step's analyze button with its status: a column on phones (the status under the
// button), else a row when there is room, else the status above the full-width button.
Item {
    id: row
    property bool phone: false
    property bool busy: false
    property bool largeText: false
    property bool canAnalyze: false
    property string status: ""
    signal analyzeRequested()
    readonly property bool inRow: !phone && width >= 570 && !largeText
    implicitHeight: phone ? 52 + 8 + phoneColumn.implicitHeight : inRow ? 52 : statusLine.implicitHeight + 16 + 52
    height: implicitHeight

    Button {
        id: button
        objectName: "ai-photo-upload-analyze"
        x: row.inRow ? row.width - width : 0
        y: row.phone || row.inRow ? 0 : statusLine.implicitHeight + 16
        width: row.inRow ? Math.max(implicitWidth, 180) : row.width
        height: 52
        highlighted: true
        enabled: row.canAnalyze && !row.busy
        text: Catalog.strings.aiPhotoAnalyze
        icon.name: "sparkles"
        onClicked: row.analyzeRequested()
    }
    Column {
        id: phoneColumn
        visible: row.phone
        y: button.height + 8
        width: parent.width
        spacing: 12
        Label { width: parent.width; horizontalAlignment: Text.AlignHCenter; text: row.status; textFormat: Text.PlainText; wrapMode: Text.Wrap; font.pixelSize: 12; lineHeight: 1.4; color: Theme.mutedText }
        ProgressBar { visible: row.busy; width: parent.width; indeterminate: true }
    }
    Row {
        id: statusLine
        visible: !row.phone
        y: row.inRow ? (52 - height) / 2 : 0
        width: row.inRow ? row.width - button.width - 16 : row.width
        spacing: 10
        KitIcon { width: 19; height: 19; size: 19; name: row.busy ? "sparkles" : "error"; color: Theme.mutedText }
        Label { objectName: "ai-photo-upload-status"; width: parent.width - 29; text: row.status; textFormat: Text.PlainText; wrapMode: Text.Wrap; lineHeight: 1.4; color: Theme.mutedText }
    }
}
