import QtQuick
import Corvane.Theme

// The fill, ink, outline and metrics of one button variant: "filled" (the default), "tonal", "outlined",
// "text", "muted", "error", "icon" and "outlinedIcon". Button and ToolButton draw from it.
QtObject {
    property string variant: "filled"
    property bool enabled: true

    readonly property var variants: ["filled", "tonal", "outlined", "text", "muted", "error", "icon", "outlinedIcon"]
    readonly property string kind: variants.indexOf(variant) >= 0 ? variant : "filled"
    readonly property bool iconOnly: kind === "icon" || kind === "outlinedIcon"
    /// Filled, tonal, muted and error buttons stand on a fill of their own.
    readonly property bool solid: kind === "filled" || kind === "tonal" || kind === "muted" || kind === "error"
    readonly property bool outlinedShape: kind === "outlined" || kind === "outlinedIcon"

    readonly property real height: iconOnly || kind === "text" ? 44 : 52
    readonly property real minimumWidth: 44
    readonly property real horizontalPadding: iconOnly ? 10 : kind === "text" ? 12 : 22
    readonly property real radius: 8
    readonly property real iconSize: iconOnly ? 24 : 20

    readonly property color fill: !solid ? "transparent"
                                  : !enabled ? Theme.withOpacity(Theme.onSurface, 0.12)
                                  : kind === "tonal" ? Theme.menuItemSelectedFill
                                  : kind === "muted" ? Theme.surfaceContainerHighest
                                  : kind === "error" ? Theme.error : Theme.primary
    // Disabled content is on-surface at 38 %: faint on every fill, yet still there.
    readonly property color ink: !enabled ? Theme.withOpacity(Theme.onSurface, 0.38)
                                 : kind === "filled" ? Theme.onPrimary
                                 : kind === "error" ? Theme.onError
                                 : kind === "tonal" || kind === "text" ? Theme.primary : Theme.onSurface
    readonly property real borderWidth: outlinedShape ? 1 : 0
    readonly property color borderColor: !outlinedShape ? "transparent"
                                         : enabled ? Theme.controlBorder : Theme.withOpacity(Theme.onSurface, 0.12)

    // A misspelt variant draws the filled button, and says so.
    function check() {
        if (variants.indexOf(variant) < 0) console.warn("Unknown button variant \"" + variant + "\"; drawn as \"filled\"")
    }
    onVariantChanged: check()
    Component.onCompleted: check()
}
