import QtQuick
import Qt5Compat.GraphicalEffects
import Corvane.Theme

// One frosted copy of what lies behind a group of glass panels. `source` (the board, say) is
// captured at a quarter of its size and blurred once; the panels that name this backdrop register
// their shapes, and the backdrop draws the blur inside all of them in a single pass. Place it right
// above `source` and below the panels.
Item {
    id: backdrop

    property Item source: null
    readonly property bool shadersAvailable: GraphicsInfo.api !== GraphicsInfo.Software
                                             && GraphicsInfo.api !== GraphicsInfo.Unknown
    /// Set for panels to tell a shared backdrop from a plain item.
    readonly property bool sharedBlur: true
    readonly property real factor: 4

    /// Adds `panel`'s shape to the frosted area; destroy the returned object to take it out again.
    function register(panel) {
        return shape.createObject(shapes, { panel: panel })
    }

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
        textureSize: Qt.size(Math.max(1, Math.ceil(backdrop.width / backdrop.factor)),
                             Math.max(1, Math.ceil(backdrop.height / backdrop.factor)))
    }
    // Every pass works at a quarter of the size (a sixteenth of the pixels) and the result is scaled
    // back up: the blur hides the lower resolution.
    FastBlur {
        id: blur
        width: capture.textureSize.width
        height: capture.textureSize.height
        visible: false
        source: capture
        // Sigma 18 at full size is 4.5 at a quarter.
        radius: 9
        transparentBorder: false
    }
    Item {
        id: shapes
        width: capture.textureSize.width
        height: capture.textureSize.height
        visible: false
    }
    Component {
        id: shape
        Rectangle {
            property Item panel
            readonly property point at: {
                if (!panel) return Qt.point(0, 0)
                panel.x; panel.y; panel.width; panel.height; backdrop.width; backdrop.height
                return panel.mapToItem(backdrop, 0, 0)
            }
            x: at.x / backdrop.factor
            y: at.y / backdrop.factor
            width: panel ? panel.width / backdrop.factor : 0
            height: panel ? panel.height / backdrop.factor : 0
            radius: panel ? panel.effectiveRadius / backdrop.factor : 0
            visible: panel ? panel.visible : false
            antialiasing: true
        }
    }
    OpacityMask {
        objectName: "glass-backdrop-blur"
        visible: backdrop.shadersAvailable && shapes.children.length > 0
        width: shapes.width
        height: shapes.height
        scale: backdrop.factor
        transformOrigin: Item.TopLeft
        source: blur
        maskSource: shapes
    }
}
