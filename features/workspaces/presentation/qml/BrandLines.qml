import QtQuick

// Faint white texture of the brand panel and strip: two large circles reaching in from above the
// top right corner and two shallow diagonals. Painted once per size.
Canvas {
    Accessible.ignored: true
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.07)
        ctx.lineWidth = 1.5
        ctx.beginPath(); ctx.arc(width * 0.95, -height * 0.08, width * 0.55, 0, 2 * Math.PI); ctx.stroke()
        ctx.beginPath(); ctx.arc(width * 0.95, -height * 0.08, width * 0.8, 0, 2 * Math.PI); ctx.stroke()
        ctx.beginPath(); ctx.moveTo(0, height * 0.72); ctx.lineTo(width, height * 0.58); ctx.stroke()
        ctx.beginPath(); ctx.moveTo(0, height * 0.86); ctx.lineTo(width, height * 0.72); ctx.stroke()
    }
}
