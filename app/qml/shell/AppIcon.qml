import QtQuick

// The navigation icons, drawn in the ink colour on a 24-unit grid: outlined, or filled when
// selected.
Canvas {
    id: icon
    property string name
    property bool filled: false
    property color color: "black"
    property real size: 24

    width: size
    height: size
    onNameChanged: requestPaint()
    onFilledChanged: requestPaint()
    onColorChanged: requestPaint()

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.scale(width / 24, height / 24)
        ctx.strokeStyle = color
        ctx.fillStyle = color
        ctx.lineWidth = 1.8
        ctx.lineJoin = "round"
        ctx.lineCap = "round"
        const finish = () => { if (filled) ctx.fill(); else ctx.stroke() }
        if (name === "ball") {
            ctx.beginPath(); ctx.arc(12, 12, 9, 0, 2 * Math.PI); ctx.stroke()
            ctx.beginPath()
            for (let i = 0; i < 5; ++i) {
                const a = -Math.PI / 2 + i * 2 * Math.PI / 5
                const x = 12 + 3.6 * Math.cos(a), y = 12 + 3.6 * Math.sin(a)
                if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y)
            }
            ctx.closePath(); finish()
            ctx.beginPath()
            for (let i = 0; i < 5; ++i) {
                const a = -Math.PI / 2 + i * 2 * Math.PI / 5
                ctx.moveTo(12 + 3.6 * Math.cos(a), 12 + 3.6 * Math.sin(a))
                ctx.lineTo(12 + 8.6 * Math.cos(a), 12 + 8.6 * Math.sin(a))
            }
            ctx.stroke()
        } else if (name === "grid") {
            for (const [x, y] of [[3.5, 3.5], [13.5, 3.5], [3.5, 13.5], [13.5, 13.5]]) {
                ctx.beginPath(); ctx.roundedRect(x, y, 7, 7, 1.6, 1.6); finish()
            }
        } else if (name === "group") {
            ctx.beginPath(); ctx.arc(9, 8, 3.4, 0, 2 * Math.PI); finish()
            ctx.beginPath(); ctx.moveTo(2.5, 19.5); ctx.bezierCurveTo(2.5, 14, 15.5, 14, 15.5, 19.5); ctx.closePath(); finish()
            ctx.beginPath(); ctx.arc(16.5, 8.5, 2.8, 0, 2 * Math.PI); finish()
            ctx.beginPath(); ctx.moveTo(17.5, 13.6); ctx.bezierCurveTo(20, 14, 21.5, 16, 21.5, 19); ctx.stroke()
        } else if (name === "map") {
            ctx.beginPath()
            ctx.moveTo(3, 5.5); ctx.lineTo(9, 3.5); ctx.lineTo(15, 5.5); ctx.lineTo(21, 3.5)
            ctx.lineTo(21, 18.5); ctx.lineTo(15, 20.5); ctx.lineTo(9, 18.5); ctx.lineTo(3, 20.5); ctx.closePath()
            finish()
            ctx.strokeStyle = filled ? "transparent" : color
            ctx.beginPath(); ctx.moveTo(9, 3.5); ctx.lineTo(9, 18.5); ctx.moveTo(15, 5.5); ctx.lineTo(15, 20.5); ctx.stroke()
        } else if (name === "gear") {
            ctx.beginPath()
            for (let i = 0; i < 16; ++i) {
                const a = i * Math.PI / 8 - Math.PI / 16
                const r = (i % 2 === 0) ? 9.5 : 7.2
                const a2 = a + Math.PI / 8
                if (i === 0) ctx.moveTo(12 + r * Math.cos(a), 12 + r * Math.sin(a))
                else ctx.lineTo(12 + r * Math.cos(a), 12 + r * Math.sin(a))
                ctx.lineTo(12 + r * Math.cos(a2), 12 + r * Math.sin(a2))
            }
            ctx.closePath(); finish()
            ctx.beginPath(); ctx.arc(12, 12, 3, 0, 2 * Math.PI)
            if (filled) { ctx.globalCompositeOperation = "destination-out"; ctx.fill(); ctx.globalCompositeOperation = "source-over" }
            else ctx.stroke()
        }
    }
}
