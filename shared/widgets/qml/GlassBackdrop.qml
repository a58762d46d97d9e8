import QtQuick
import Qt5Compat.GraphicalEffects
import Corvane.Theme

// One frosted copy of what lies behind a group of glass panels: `source` (the board, say) is
// captured at a quarter of its size and blurred once; every panel that names this backdrop shows
// its own part of that copy instead of blurring on its own. Sits over `source`, draws nothing itself.
Item {
    id: backdrop

    property Item source: null
    readonly property bool shadersAvailable: GraphicsInfo.api !== GraphicsInfo.Software
                                             && GraphicsInfo.api !== GraphicsInfo.Unknown
    /// The blurred copy, the panels' texture source.
    readonly property Item blurredItem: blur

    objectName: "glass-backdrop"
    x: source ? source.x : 0
    y: source ? source.y : 0
    width: source ? source.width : 0
    height: source ? source.height : 0

    ShaderEffectSource {
        id: capture
        anchors.fill: parent
        visible: false
        sourceItem: backdrop.shadersAvailable ? backdrop.source : null
        live: true
        textureSize: Qt.size(Math.max(1, Math.ceil(backdrop.width / 4)), Math.max(1, Math.ceil(backdrop.height / 4)))
    }
    // Blurred at the capture's quarter size and scaled back up, so every pass of the blur works on
    // a sixteenth of the pixels.
    FastBlur {
        id: blur
        width: capture.textureSize.width
        height: capture.textureSize.height
        scale: 4
        transformOrigin: Item.TopLeft
        visible: false
        source: capture
        // Sigma 18 at full size is 4.5 at a quarter.
        radius: 9
        transparentBorder: false
    }
}
