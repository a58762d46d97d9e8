import QtQuick

// A pitch seen from above across the whole background: outline, halfway line, centre circle, and
// a box and an arc at each end. Repainted only when its colour or size changes.
Canvas {
    id: pitch
    property color color: "black"
    Accessible.ignored: true
    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.strokeStyle = color
        ctx.lineWidth = 2
        const m = 40
        const w = width - 2 * m, h = height - 2 * m
        if (w <= 0 || h <= 0) return
        ctx.strokeRect(m, m, w, h)
        ctx.beginPath(); ctx.moveTo(m + w / 2, m); ctx.lineTo(m + w / 2, m + h); ctx.stroke()
        const r = Math.min(w, h) * 0.14
        ctx.beginPath(); ctx.arc(m + w / 2, m + h / 2, r, 0, 2 * Math.PI); ctx.stroke()
        const boxW = w * 0.13, boxH = h * 0.5
        ctx.strokeRect(m, m + (h - boxH) / 2, boxW, boxH)
        ctx.strokeRect(m + w - boxW, m + (h - boxH) / 2, boxW, boxH)
        ctx.beginPath(); ctx.arc(m + boxW, m + h / 2, r * 0.7, -Math.PI / 2.8, Math.PI / 2.8); ctx.stroke()
        ctx.beginPath(); ctx.arc(m + w - boxW, m + h / 2, r * 0.7, Math.PI - Math.PI / 2.8, Math.PI + Math.PI / 2.8); ctx.stroke()
    }
}
