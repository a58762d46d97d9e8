import QtQuick
import Qt5Compat.GraphicalEffects
import Corvane.Theme
import Corvane.UiKit

// The frosted-glass surface of all floating chrome. Outside in: the elevation's shadow, the
// rounded clip, an 18-sigma blur of `backdrop` (the item that lies behind the panel), the tint with
// its border, the padding and the content. Where shader effects are unavailable (the software
// renderer) the blur is left out and the tint alone carries the panel.
Item {
    id: panel

    default property alias content: holder.data
    property real padding: 0
    property real leftPadding: padding
    property real rightPadding: padding
    property real topPadding: padding
    property real bottomPadding: padding
    property real radius: 12
    property color tint: Theme.glassFill
    /// A given colour draws a 1.6-pixel border in it; absent, a 1-pixel chrome border.
    property var borderColor: null
    property var elevation: Theme.elevationFloating
    /// What the panel frosts: an item behind it (the panel blurs it on its own), or a `GlassBackdrop`
    /// that panels share (one blur drawn for all of them); without one only the tint shows.
    property Item backdrop: null
    property string key: ""

    readonly property bool shadersAvailable: GraphicsInfo.api !== GraphicsInfo.Software
                                             && GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool blurred: shadersAvailable && backdrop !== null
    readonly property bool sharedBlur: backdrop !== null && backdrop.sharedBlur === true
    property var backdropShape: null

    // A shared backdrop draws the blur for its panels in one pass; the panel only lends its shape.
    function updateBackdropShape() {
        if (backdropShape) backdropShape.destroy()
        backdropShape = blurred && sharedBlur ? backdrop.register(panel) : null
    }
    onBackdropChanged: updateBackdropShape()
    onBlurredChanged: updateBackdropShape()
    Component.onCompleted: updateBackdropShape()
    Component.onDestruction: if (backdropShape) backdropShape.destroy()
    readonly property real borderWidth: borderColor ? 1.6 : 1
    readonly property real effectiveRadius: Math.min(radius, width / 2, height / 2)

    objectName: key
    implicitWidth: leftPadding + rightPadding + (holder.children.length > 0 ? holder.children[0].implicitWidth : 0)
    implicitHeight: topPadding + bottomPadding + (holder.children.length > 0 ? holder.children[0].implicitHeight : 0)

    // 1. The shadow of the elevation level, in the theme's shadow navy: a blurred nine-patch, the
    // same on every renderer and without a shader pass.
    readonly property var shadowPicture: UiKit.shadow(elevation.blur, effectiveRadius,
                                                     Qt.rgba(0x0A / 255, 0x15 / 255, 0x24 / 255, elevation.opacity))
    BorderImage {
        objectName: "glass-shadow"
        visible: panel.elevation.opacity > 0
        readonly property real extent: panel.shadowPicture.extent
        x: -extent
        y: panel.elevation.offsetY - extent
        width: panel.width + 2 * extent
        height: panel.height + 2 * extent
        source: panel.shadowPicture.source
        border.left: panel.shadowPicture.border
        border.right: panel.shadowPicture.border
        border.top: panel.shadowPicture.border
        border.bottom: panel.shadowPicture.border
        cache: true
        smooth: true
    }

    // 2 to 4. The frosted backdrop inside the rounded clip.
    Loader {
        anchors.fill: parent
        active: panel.blurred && !panel.sharedBlur
        sourceComponent: Item {
            // The texture the blur works on: half the panel's size.
            readonly property size texture: Qt.size(Math.max(1, Math.ceil(panel.width / 2)), Math.max(1, Math.ceil(panel.height / 2)))
            ShaderEffectSource {
                id: capture
                width: parent.texture.width
                height: parent.texture.height
                visible: false
                sourceItem: panel.backdrop
                live: true
                recursive: false
                textureSize: parent.texture
                sourceRect: {
                    // Follows the panel's own geometry; moves of its ancestors are picked up on the next change.
                    panel.x; panel.y; panel.width; panel.height; panel.backdrop.width; panel.backdrop.height
                    const at = panel.mapToItem(panel.backdrop, 0, 0)
                    return Qt.rect(at.x, at.y, panel.width, panel.height)
                }
            }
            // The panel's own blur works at half size and is scaled back up.
            FastBlur {
                id: blur
                width: parent.texture.width
                height: parent.texture.height
                scale: 2
                transformOrigin: Item.TopLeft
                visible: false
                source: capture
                // Sigma 18 at full size is 9 at half.
                radius: 18
                transparentBorder: false
            }
            Rectangle {
                id: mask
                anchors.fill: parent
                radius: panel.effectiveRadius
                visible: false
            }
            OpacityMask {
                objectName: "glass-blur"
                anchors.fill: parent
                source: blur
                maskSource: mask
            }
        }
    }

    // 5. The tint and the border.
    Rectangle {
        objectName: "glass-tint"
        anchors.fill: parent
        radius: panel.effectiveRadius
        color: panel.tint
        border.width: panel.borderWidth
        border.color: panel.borderColor ? panel.borderColor : Theme.chromeBorder
    }

    // 6. The padding and the content.
    Item {
        id: holder
        x: panel.leftPadding
        y: panel.topPadding
        width: Math.max(0, panel.width - panel.leftPadding - panel.rightPadding)
        height: Math.max(0, panel.height - panel.topPadding - panel.bottomPadding)
    }
}
