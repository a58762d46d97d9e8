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
        model: row.connected ? 5 : 3
        delegate: Item {
            id: cell
            required property int index
            readonly property bool line: row.connected && index % 2 === 1 // qmllint disable unqualified
            readonly property int step: row.connected ? index / 2 : index // qmllint disable unqualified
            width: line ? row.share : row.share * 2 // qmllint disable unqualified
            // A label too long for its share takes a second line, beside or under its circle.
            height: row.compact ? row.radius * 2 + 8 + stepLabel.implicitHeight : Math.max(row.radius * 2, stepLabel.implicitHeight) // qmllint disable unqualified

            Rectangle {
                visible: cell.line
                anchors.verticalCenter: parent.verticalCenter
                x: row.phone ? 4 : row.compact ? 8 : 20 // qmllint disable unqualified
                width: parent.width - 2 * x
                height: 1
                color: Theme.outlineVariant
            }
            Item {
                visible: !cell.line
                objectName: "ai-photo-step-" + (cell.step + 1)
                anchors.fill: parent
                Accessible.role: Accessible.StaticText
                Accessible.name: row.labels[cell.step] // qmllint disable unqualified
                Accessible.selected: cell.step === row.current // qmllint disable unqualified
                readonly property bool current: cell.step === row.current // qmllint disable unqualified
                Rectangle {
                    id: circle
                    width: row.radius * 2 // qmllint disable unqualified
                    height: width
                    radius: width / 2
                    x: row.compact ? (parent.width - width) / 2 : 0 // qmllint disable unqualified
                    y: row.compact ? 0 : (parent.height - height) / 2 // qmllint disable unqualified
                    color: cell.step <= row.current ? Theme.primary : Theme.surfaceContainerHighest // qmllint disable unqualified
                    KitIcon {
                        visible: cell.step < row.current // qmllint disable unqualified
                        anchors.centerIn: parent
                        width: 18; height: 18; size: 18
                        name: "check"
                        color: Theme.onPrimary
                    }
                    Label {
                        visible: cell.step >= row.current // qmllint disable unqualified
                        anchors.centerIn: parent
                        text: String(cell.step + 1)
                        font.bold: true
                        color: cell.step === row.current ? Theme.onPrimary : Theme.mutedText // qmllint disable unqualified
                    }
                }
                Label {
                    id: stepLabel
                    x: row.compact ? 0 : circle.width + (row.phone ? 6 : 12) // qmllint disable unqualified
                    y: row.compact ? circle.height + 8 : (parent.height - height) / 2 // qmllint disable unqualified
                    width: row.compact ? parent.width : parent.width - x // qmllint disable unqualified
                    horizontalAlignment: row.compact ? Text.AlignHCenter : Text.AlignLeft // qmllint disable unqualified
                    text: row.labels[cell.step] // qmllint disable unqualified
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font.pixelSize: row.phone ? 12 : Theme.bodyMedium.font.pixelSize // qmllint disable unqualified
                    font.weight: Font.DemiBold
                    color: cell.step === row.current ? Theme.onSurface : Theme.mutedText // qmllint disable unqualified
                }
            }
        }
    }
}
