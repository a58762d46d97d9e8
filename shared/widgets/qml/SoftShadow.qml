import QtQuick
import Corvane.UiKit

// The soft shadow or glow of a rounded shape: lay it over the shape's box (under the shape) and it
// draws the shape `blur`red in `color`, moved by the offset, reaching past the box as far as the
// blur does. The picture is blurred on the CPU and cached by the engine, so it draws the same on
// the software renderer and costs no shader pass. A shape large enough stretches one nine-patch;
// a small one (a dot, a playhead) gets a picture of its own size.
Item {
    id: root

    property color color: Qt.rgba(0, 0, 0, 0.28)
    /// The blur radius in logical pixels (the toolkit's box-shadow blur).
    property real blur: 6
    /// The shape's corner radius; a pill or a disc gives half its shorter side (or more).
    property real radius: 0
    property real offsetX: 0
    property real offsetY: 0

    readonly property real shapeRadius: Math.max(0, Math.min(radius, width / 2, height / 2))
    readonly property bool stretched: (width > 64 || height > 64)
                                      && Math.min(width, height) >= 2 * Math.ceil(Math.min(shapeRadius, 40))
    readonly property kitShadow picture: stretched ? UiKit.shadow(blur, shapeRadius, color)
                                                   : UiKit.shapeShadow(blur, shapeRadius, color, width, height)

    BorderImage {
        objectName: "soft-shadow-picture"
        visible: root.color.a > 0 && root.width > 0 && root.height > 0
        x: root.offsetX - root.picture.extent
        y: root.offsetY - root.picture.extent
        width: root.width + 2 * root.picture.extent
        height: root.height + 2 * root.picture.extent
        source: visible ? root.picture.source : ""
        border { left: root.picture.border; right: root.picture.border; top: root.picture.border; bottom: root.picture.border }
        cache: true
    }
}
