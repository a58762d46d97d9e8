import QtQuick
import Corvane.UiKit
import Corvane.L10n

// The editor's four modes in one glass segment, compact on phones; the toolbar shows it in its bar
// or, on an upright phone, in a row of its own under it.
GlassPanel {
    id: modes
    key: "editor-mode-segment"

    required property EditorToolbar host
    readonly property bool labels: host.modeLabelsShown

    // The modes in order; what changes with the editor the segment binds as it makes each entry.
    function modeRows() {
        return [
            { name: "select", icon: "pointer", label: Catalog.strings.tacticsSelect },
            { name: "draw", icon: "edit", label: Catalog.strings.tacticsDraw },
            { name: "animate", icon: "play", label: Catalog.strings.tacticsAnimate },
            { name: "playsage", icon: "sparkles", label: "Playsage" }
        ]
    }

    radius: 16
    padding: 4
    width: modeRow.implicitWidth + 8
    height: modeRow.implicitHeight + 8
    Row {
        id: modeRow
        x: 4
        y: 4
        spacing: 2
        Repeater {
            model: modes.modeRows()
            delegate: ChromeAction {
                required property var modelData
                key: "mode-" + modelData.name
                icon: modelData.icon
                label: modelData.label
                horizontal: true
                filled: true
            }
            onItemAdded: (index, item) => {
                const action = item as ChromeAction
                const name = action.key.substring("mode-".length)
                action.compact = Qt.binding(() => modes.host.phone)
                action.showLabel = Qt.binding(() => modes.labels)
                action.selected = Qt.binding(() => modes.host.bar.mode === name)
                action.actionable = Qt.binding(() => modes.host.bar.modeOffered
                                                     && (name !== "animate" || modes.host.bar.animateAllowed))
                action.activated.connect(() => modes.host.model.setMode(name))
            }
        }
    }
}
