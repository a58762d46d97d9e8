import QtQuick

// Three pitch layers stacked in perspective with a few players and a pass between them.
Canvas {
    Accessible.ignored: true
    onWidthChanged: requestPaint()
    onHeightChanged: requestPaint()
    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        const w = width, h = height
        const layers = 3
        for (let i = 0; i < layers; ++i) {
            const top = h * (0.18 + i * 0.22)
            const inset = w * 0.12
            ctx.beginPath()
            ctx.moveTo(inset, top)
            ctx.lineTo(w - inset * 0.4, top)
            ctx.lineTo(w - inset * 1.2, top + h * 0.16)
            ctx.lineTo(inset * 0.2, top + h * 0.16)
            ctx.closePath()
            ctx.fillStyle = Qt.rgba(0.29, 0.87, 0.5, 0.10 + i * 0.05)
            ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.22)
            ctx.lineWidth = 1
            ctx.fill()
            ctx.stroke()
            ctx.beginPath()
            ctx.moveTo(w * 0.5 - inset * 0.4, top)
            ctx.lineTo(w * 0.5 - inset * 0.5, top + h * 0.16)
            ctx.stroke()
        }
        const dots = [[0.3, 0.27, "#4ADE80"], [0.62, 0.3, "#F8FAFC"], [0.42, 0.5, "#4ADE80"], [0.7, 0.72, "#F8FAFC"]]
        for (const [x, y, c] of dots) {
            ctx.beginPath()
            ctx.arc(w * x, h * y, Math.max(3, w * 0.025), 0, 2 * Math.PI)
            ctx.fillStyle = c
            ctx.fill()
        }
        ctx.setLineDash([4, 4])
        ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.6)
        ctx.beginPath(); ctx.moveTo(w * 0.3, h * 0.27); ctx.quadraticCurveTo(w * 0.5, h * 0.18, w * 0.62, h * 0.3); ctx.stroke()
    }
}
