import QtQuick
import Corvane.UiKit

// On the software renderer, draws `source` (a sibling without transforms) from a picture of it and
// `margin` pixels round it, for its shadows: over a board that changes every frame the renderer
// draws every node again each frame, but a picture only when something in it changes. The picture
// is only as large as its part: a change copies all of it. Elsewhere it does nothing.
ShaderEffectSource {
    id: root

    property Item source: null
    property real margin: 0
    readonly property bool active: source !== null && GraphicsInfo.api === GraphicsInfo.Software

    visible: active && source.visible
    // On whole pixels, so the picture's pixels fall on the window's.
    x: source ? Math.floor(source.x - margin) : 0
    y: source ? Math.floor(source.y - margin) : 0
    width: source ? Math.ceil(source.x + source.width + margin) - x : 0
    height: source ? Math.ceil(source.y + source.height + margin) - y : 0
    sourceItem: active ? source : null
    sourceRect: active ? Qt.rect(x - source.x, y - source.y, width, height) : Qt.rect(0, 0, 0, 0)
    hideSource: active
    smooth: false

    // The renderer can keep a picture one change behind: once the window is still, it is drawn again.
    SoftwareCacheSettle {
        window: root.active ? root.Window.window : null
        onPause: root.live = false
        onResume: root.live = true
    }
}
