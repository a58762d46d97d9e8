import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The caption box the stage lays over the board while an export captures it: a frosted box at the
// top left with one line per caption line, the last in a larger title style when there are two or
// more. With no lines it draws nothing.
Item {
    id: root

    /// The caption lines, in order (texts).
    property var lines: []
    /// What the glass frosts: the board.
    property Item backdrop: null
    property real safeLeft: 0
    property real safeTop: 0

    objectName: "match-export-caption"
    visible: lines.length > 0

    GlassPanel {
        objectName: "match-export-caption-box"
        x: root.safeLeft + 20
        y: root.safeTop + 20
        width: Math.min(root.width - x - 20, captionColumn.implicitWidth + leftPadding + rightPadding)
        height: captionColumn.implicitHeight + topPadding + bottomPadding
        tint: Theme.chromeBackground
        backdrop: root.backdrop
        radius: 16
        leftPadding: 16
        rightPadding: 16
        topPadding: 12
        bottomPadding: 12

        Column {
            id: captionColumn
            spacing: 2
            Repeater {
                // Each line with whether it is the title, the last of two or more.
                model: root.lines.map((text, at) => ({ text: text, title: root.lines.length >= 2 && at === root.lines.length - 1 }))
                delegate: Text {
                    required property var modelData
                    required property int index
                    readonly property bool title: modelData.title
                    objectName: "match-export-caption-line-" + index
                    text: modelData.text
                    textFormat: Text.PlainText
                    font.family: Theme.fontFamily
                    font.pixelSize: title ? Theme.titleLarge.size : Theme.labelLarge.size
                    font.weight: title ? 800 : 600
                    font.letterSpacing: title ? 0 : 0.6
                    color: title ? Theme.chromeForeground : Theme.withOpacity(Theme.chromeForeground, 0.78)
                }
            }
        }
    }
}
