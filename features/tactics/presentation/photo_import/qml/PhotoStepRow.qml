import QtQuick
import QtQuick.Controls
import Corvane.Theme
import Corvane.UiKit
import Corvane.L10n

// The three steps of the flow: upload, AI analysis, review. Steps before the current one show a
// check mark; the current one is filled with the primary colour. `compact` puts the labels under
// the circles; `phone` shrinks the circles.
// The linter of this Qt cannot follow a delegate or loader to the ids of its document: the lines that reach them say so.
Row {
    id: row
    property int current: 0
    property bool phone: false
    property bool compact: false
    property bool connected: true
    readonly property var labels: [Catalog.strings.aiPhotoUploadStep, Catalog.strings.aiPhotoAnalysisStep,
        Catalog.strings.aiPhotoReviewStep]
    readonly property real radius: phone ? 14 : 18
    readonly property real share: width / (connected ? 8 : 6)
    spacing: 0

    Repeater {
        // Each entry carries the row, so the delegate reaches it through its model.
        model: Array.from({ length: row.connected ? 5 : 3 }, () => ({ host: row }))
        delegate: Item {
            id: cell
            required property var modelData
            readonly property PhotoStepRow host: modelData.host
            required property int index
            readonly property bool line: cell.host.connected && index % 2 === 1
            readonly property int step: cell.host.connected ? index / 2 : index
            width: line ? cell.host.share : cell.host.share * 2
            // A label too long for its share takes a second line, beside or under its circle.
            height: cell.host.compact ? cell.host.radius * 2 + 8 + stepLabel.implicitHeight : Math.max(cell.host.radius * 2, stepLabel.implicitHeight)

            Rectangle {
                visible: cell.line
                anchors.verticalCenter: parent.verticalCenter
                x: cell.host.phone ? 4 : cell.host.compact ? 8 : 20
                width: parent.width - 2 * x
                height: 1
                color: Theme.outlineVariant
            }
            Item {
                visible: !cell.line
                objectName: "ai-photo-step-" + (cell.step + 1)
                anchors.fill: parent
                Accessible.role: Accessible.StaticText
                Accessible.name: cell.host.labels[cell.step]
                Accessible.selected: cell.step === cell.host.current
                readonly property bool current: cell.step === cell.host.current
                Rectangle {
                    id: circle
                    width: cell.host.radius * 2
                    height: width
                    radius: width / 2
                    x: cell.host.compact ? (parent.width - width) / 2 : 0
                    y: cell.host.compact ? 0 : (parent.height - height) / 2
                    color: cell.step <= cell.host.current ? Theme.primary : Theme.surfaceContainerHighest
                    KitIcon {
                        visible: cell.step < cell.host.current
                        anchors.centerIn: parent
                        width: 18; height: 18; size: 18
                        name: "check"
                        color: Theme.onPrimary
                    }
                    Label {
                        visible: cell.step >= cell.host.current
                        anchors.centerIn: parent
                        text: String(cell.step + 1)
                        font.bold: true
                        color: cell.step === cell.host.current ? Theme.onPrimary : Theme.mutedText
                    }
                }
                Label {
                    id: stepLabel
                    x: cell.host.compact ? 0 : circle.width + (cell.host.phone ? 6 : 12)
                    y: cell.host.compact ? circle.height + 8 : (parent.height - height) / 2
                    width: cell.host.compact ? parent.width : parent.width - x
                    horizontalAlignment: cell.host.compact ? Text.AlignHCenter : Text.AlignLeft
                    text: cell.host.labels[cell.step]
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: cell.host.phone ? 12 : Theme.bodyMedium.font.pixelSize
                    font.weight: Font.DemiBold
                    color: cell.step === cell.host.current ? Theme.onSurface : Theme.mutedText
                }
            }
        }
    }
}
