pragma ComponentBehavior: Bound
import QtQuick
// Qt 6.4's graphical effects ship without their private type file, so the linter cannot read the
// import; the types used here are checked at run time by the screens' tests.
import Qt5Compat.GraphicalEffects // qmllint disable import
import Corvane.Theme
import Corvane.UiKit

// One line of text that scrolls sideways when it does not fit: a 1.2-second pause, then a slide of
// the text plus a 32-pixel gap at 36 pixels a second, forever, fading at both edges. Fitting text
// stands still; with animations off, or while `sliding` is off, an overflow shows its start and
// ends in an ellipsis.
Item {
    id: root

    property string text: ""
    property font font: Theme.bodyMedium.font
    property color color: Theme.onSurface
    /// Absent (negative): the width is not bounded.
    property real availableWidth: width > 0 ? width : -1
    /// Off: an overflow stands still, ellipsized (a card slides its title only while pointed at).
    property bool sliding: true

    readonly property real textWidth: metrics.advanceWidth
    readonly property string mode: controller.mode
    readonly property marqueeTiming timing: controller.timing
    property real value: 0
    readonly property real offset: controller.offset
    // The linter of this Qt does not know the application object's properties.
    readonly property bool rightToLeft: Qt.application.layoutDirection === Qt.RightToLeft // qmllint disable type

    objectName: "marquee-text"
    implicitWidth: metrics.advanceWidth
    implicitHeight: metrics.height
    clip: true
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    MarqueeController {
        id: controller
        availableWidth: root.availableWidth
        textWidth: root.textWidth
        animationsEnabled: UiKit.animationsEnabled && root.sliding
        value: root.value
    }

    TextMetrics {
        id: metrics
        font: root.font
        text: root.text
    }

    Text {
        objectName: "marquee-static"
        visible: root.mode !== "scrolling"
        width: root.width
        text: root.text
        textFormat: Text.PlainText
        font: root.font
        color: root.color
        wrapMode: Text.NoWrap
        elide: root.mode === "ellipsis" ? Text.ElideRight : Text.ElideNone
        maximumLineCount: 1
        Accessible.ignored: true
    }

    readonly property bool shadersAvailable: GraphicsInfo.api !== GraphicsInfo.Software
                                             && GraphicsInfo.api !== GraphicsInfo.Unknown
    // The fade mask: transparent at both edges, opaque from 8 % to 92 % of the width.
    Rectangle {
        id: fadeMask
        anchors.fill: parent
        visible: false
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0; color: "transparent" }
            GradientStop { position: 0.08; color: "black" }
            GradientStop { position: 0.92; color: "black" }
            GradientStop { position: 1; color: "transparent" }
        }
    }
    Item {
        id: viewport
        visible: root.mode === "scrolling"
        anchors.fill: parent
        layer.enabled: visible && root.shadersAvailable
        layer.effect: OpacityMask { maskSource: fadeMask }
        Row {
            objectName: "marquee-offset"
            x: root.rightToLeft ? root.width - width + root.offset : -root.offset
            spacing: 32
            Accessible.ignored: true
            // The sliding copies exist only while the text slides: a list of cards filled anew
            // lays out each title once, not three times.
            Repeater {
                model: root.mode === "scrolling" ? 2 : 0
                Text {
                    text: root.text
                    textFormat: Text.PlainText
                    font: root.font
                    color: root.color
                    wrapMode: Text.NoWrap
                }
            }
        }
        // Without shader effects the fade blends into the surface colour instead.
        Rectangle {
            visible: !root.shadersAvailable
            width: parent.width * 0.08
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: fadeHolder.color }
                GradientStop { position: 1; color: Qt.rgba(fadeHolder.color.r, fadeHolder.color.g, fadeHolder.color.b, 0) }
            }
        }
        Rectangle {
            visible: !root.shadersAvailable
            x: parent.width * 0.92
            width: parent.width * 0.08
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: Qt.rgba(fadeHolder.color.r, fadeHolder.color.g, fadeHolder.color.b, 0) }
                GradientStop { position: 1; color: fadeHolder.color }
            }
        }
    }
    /// What the fade blends into where shader effects are missing: the surface the text stands on.
    property alias fadeColor: fadeHolder.color
    QtObject {
        id: fadeHolder
        property color color: Theme.surface
    }

    NumberAnimation {
        id: cycle
        objectName: "marquee-cycle"
        target: root
        property: "value"
        from: 0
        to: 1
        duration: root.timing.cycleMs
        loops: Animation.Infinite
        running: root.mode === "scrolling" && root.visible
    }
    // Another text or measured width restarts the cycle from its pause.
    onTimingChanged: if (cycle.running) cycle.restart()
}
