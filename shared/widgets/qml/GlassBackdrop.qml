import QtQuick

// One frosted copy of what lies behind a group of glass panels. `source` (the board, say) is
// captured at an eighth of its size and blurred once at that size, two small passes in all; the
// panels that name this backdrop sample their part of the result while they draw. Place it right
// above `source` and below the panels.
Item {
    id: backdrop

    property Item source: null
    readonly property bool shadersAvailable: GraphicsInfo.api !== GraphicsInfo.Software
                                             && GraphicsInfo.api !== GraphicsInfo.Unknown
    /// Set for panels to tell a shared backdrop from a plain item.
    readonly property bool sharedBlur: true
    readonly property real factor: 8
    /// `source` covers all of its area (a board, a pitch): the panels draw their frost without
    /// blending, in one draw that also hides what lies under them. Clear it for a source with
    /// transparent parts.
    property bool opaque: true
    /// The part of `source` to copy, in its coordinates; empty for all of it.
    property rect region: Qt.rect(0, 0, 0, 0)
    /// The part of `source` that `texture` holds.
    readonly property rect copied: region.width > 0 && region.height > 0 ? region : Qt.rect(0, 0, width, height)
    /// The blurred copy of `source`; null where shader effects are unavailable.
    readonly property Item texture: loader.item ? loader.item.texture : null // qmllint disable type

    objectName: "glass-backdrop"
    x: source ? source.x : 0
    y: source ? source.y : 0
    width: source ? source.width : 0
    height: source ? source.height : 0

    // Nothing is made on the software renderer, which has no shader effects.
    Loader {
        id: loader
        active: backdrop.shadersAvailable && backdrop.source !== null
        // The copy takes what it draws as properties, set below once it is made.
        sourceComponent: Item {
            readonly property alias texture: blurred
            property Item source: null
            property rect copied: Qt.rect(0, 0, 0, 0)
            property real factor: 8
            readonly property size size: Qt.size(Math.max(1, Math.ceil(copied.width / factor)),
                                                 Math.max(1, Math.ceil(copied.height / factor)))
            visible: false
            ShaderEffectSource {
                id: capture
                width: parent.size.width
                height: parent.size.height
                sourceItem: parent.source
                sourceRect: parent.copied
                live: true
                // Both copies are made at the eighth, their own size: an empty textureSize copies at the
                // source's full size, and each frame drew the source and the blur over the whole
                // window. (Qt.size is a QSizeF, which textureSize takes rounded; the linter refuses it.)
                textureSize: Qt.size(width, height) // qmllint disable type
            }
            // Sigma 18 at full size is 2.25 at an eighth.
            ShaderEffect {
                id: blur
                objectName: "glass-backdrop-blur"
                width: parent.size.width
                height: parent.size.height
                property variant source: capture
                property size texel: Qt.size(1 / parent.size.width, 1 / parent.size.height)
                fragmentShader: "qrc:/corvane/uikit/shaders/blur.frag.qsb"
            }
            ShaderEffectSource {
                id: blurred
                width: parent.size.width
                height: parent.size.height
                sourceItem: blur
                live: true
                textureSize: Qt.size(width, height) // qmllint disable type
            }
        }
    }
    Binding { target: loader.item; property: "source"; value: backdrop.source; when: loader.item !== null }
    Binding { target: loader.item; property: "copied"; value: backdrop.copied; when: loader.item !== null }
    Binding { target: loader.item; property: "factor"; value: backdrop.factor; when: loader.item !== null }
}
