import QtQuick

// The dark green of the brand panel and strip, running from the top left corner to the bottom
// right one; `leftRadius` rounds the two left corners.
Canvas {
    property real leftRadius: 0
    readonly property color light: "#0E3B24"
    readonly property color deep: "#06170F"

    Accessible.ignored: true
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const r = Math.min(leftRadius, width / 2, height / 2)
        const gradient = ctx.createLinearGradient(0, 0, width, height)
        gradient.addColorStop(0, light)
        gradient.addColorStop(1, deep)
        ctx.fillStyle = gradient
        ctx.beginPath()
        ctx.moveTo(r, 0)
        ctx.lineTo(width, 0)
        ctx.lineTo(width, height)
        ctx.lineTo(r, height)
        ctx.arcTo(0, height, 0, height - r, r)
        ctx.lineTo(0, r)
        ctx.arcTo(0, 0, r, 0, r)
        ctx.closePath()
        ctx.fill()
    }
}
