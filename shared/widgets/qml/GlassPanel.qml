import QtQuick
import Corvane.Theme
import Corvane.UiKit

// The frosted-glass surface of all floating chrome. Outside in: the elevation's shadow, an
// 18-sigma blur of `backdrop` (the item that lies behind the panel) in the rounded shape, the tint
// with its border over it, the padding and the content. Where shader effects are unavailable (the
// software renderer) the blur is left out and the tint alone carries the panel.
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
    /// On the software renderer, the shadow, tint and border come from a picture (below).
    property bool cachedSurface: false

    readonly property bool shadersAvailable: GraphicsInfo.api !== GraphicsInfo.Software
                                             && GraphicsInfo.api !== GraphicsInfo.Unknown
    readonly property bool blurred: shadersAvailable && backdrop !== null
    readonly property bool sharedBlur: backdrop !== null && backdrop.sharedBlur === true // qmllint disable type
    readonly property real borderWidth: borderColor ? 1.6 : 1
    readonly property real effectiveRadius: Math.min(radius, width / 2, height / 2)

    objectName: key
    implicitWidth: leftPadding + rightPadding + (holder.children.length > 0 ? holder.children[0].implicitWidth : 0)
    implicitHeight: topPadding + bottomPadding + (holder.children.length > 0 ? holder.children[0].implicitHeight : 0)

    readonly property kitShadow shadowPicture: UiKit.shadow(elevation.blur, effectiveRadius,
                                                     Qt.rgba(0x0A / 255, 0x15 / 255, 0x24 / 255, elevation.opacity))

    // The panel's own surface: the shadow, the frost and the tint with its border.
    Item {
        id: surface
        anchors.fill: parent

        // 1. The shadow of the elevation level, in the theme's shadow navy: a blurred nine-patch, the
        // same on every renderer and without a shader pass.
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
            // The picture's stretched middles are uniform, so unfiltered sampling draws the same shadow
            // at a whole-pixel scale; the software renderer's filtered scaling of every panel's shadow
            // cost about as much as a frame of the board under it.
            smooth: panel.shadersAvailable
        }

        // 2. The panel's part of the blurred copy of what lies behind, in the rounded shape. It
        // is drawn by the scene graph's own texture material, so the frost of all panels sharing a
        // backdrop is one draw; the tint and its antialiased border over it soften its hard edge.
        // What a loader makes takes the panel as a property, set once it is made.
        Loader {
            id: frost
            anchors.fill: parent
            active: panel.blurred
            sourceComponent: Item {
                id: frostRoot
                property GlassPanel host: null
                readonly property bool sharedBlur: host ? host.sharedBlur : true
                readonly property Item backdrop: host ? host.backdrop : null
                // The part of the item behind that the kernel reaches from the panel.
                readonly property rect reach: {
                    // The backdrop can go before this loader does (a panel switched to the tint).
                    if (!host || !backdrop) return Qt.rect(0, 0, 0, 0)
                    host.x; host.y; host.width; host.height; backdrop.width; backdrop.height
                    const margin = 4 * 8 // four texels of the backdrop's eighth-size copy
                    const at = host.mapToItem(backdrop, 0, 0)
                    const left = Math.max(0, Math.floor(at.x - margin))
                    const top = Math.max(0, Math.floor(at.y - margin))
                    const right = Math.min(backdrop.width, Math.ceil(at.x + host.width + margin))
                    const bottom = Math.min(backdrop.height, Math.ceil(at.y + host.height + margin))
                    return Qt.rect(left, top, Math.max(1, right - left), Math.max(1, bottom - top))
                }
                // Without a shared backdrop the panel blurs its own copy of the part of the item behind
                // that the kernel reaches.
                Loader {
                    id: own
                    active: frostRoot.host !== null && !frostRoot.sharedBlur
                    // Any item can lie behind: its transparent parts stay so.
                    sourceComponent: GlassBackdrop { opaque: false }
                }
                Binding { target: own.item; property: "source"; value: frostRoot.backdrop; when: own.item !== null }
                Binding { target: own.item; property: "region"; value: frostRoot.reach; when: own.item !== null }
                GlassFrost {
                    objectName: "glass-frost"
                    readonly property Item copy: frostRoot.sharedBlur ? frostRoot.backdrop : own.item // qmllint disable type
                    behind: copy ? copy.source : null // qmllint disable type
                    anchors.fill: parent
                    source: copy ? copy.texture : null // qmllint disable type
                    // It follows where it lies on what it frosts, its ancestors' moves included.
                    behindPart: copy ? copy.copied : Qt.rect(0, 0, 0, 0) // qmllint disable type
                    radius: frostRoot.host ? frostRoot.host.effectiveRadius : 0
                    opaque: copy ? copy.opaque : false // qmllint disable type
                    visible: source !== null && behind !== null
                }
            }
        }
        Binding { target: frost.item; property: "host"; value: panel; when: frost.item !== null }

        // 3. The tint and the border, over the frost where there is one.
        Rectangle {
            objectName: "glass-tint"
            anchors.fill: parent
            radius: panel.effectiveRadius
            color: panel.tint
            border.width: panel.borderWidth
            border.color: panel.borderColor ? panel.borderColor : Theme.chromeBorder
        }
    }

    // On the software renderer a panel whose content changes every frame can draw its unchanging
    // surface from a picture: one copy in place of the shadow's stretched pieces.
    Loader {
        id: cache
        active: panel.cachedSurface && !panel.shadersAvailable
        sourceComponent: SoftwareCache {}
    }
    Binding { target: cache.item; property: "source"; value: surface; when: cache.item !== null }
    Binding {
        target: cache.item
        property: "margin"
        value: panel.shadowPicture.extent + Math.abs(panel.elevation.offsetY)
        when: cache.item !== null
    }

    // 4. The padding and the content.
    Item {
        id: holder
        x: panel.leftPadding
        y: panel.topPadding
        width: Math.max(0, panel.width - panel.leftPadding - panel.rightPadding)
        height: Math.max(0, panel.height - panel.topPadding - panel.bottomPadding)
    }
}
