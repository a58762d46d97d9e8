import QtQuick

// The sport icons of the choice cards and the brand rail, drawn on a 24-unit grid: a soccer ball
// (football and any other id), an outlined soccer ball (futsal), a basketball, a handball and a
// rugby ball.
Canvas {
    id: icon
    property string sportId: "football"
    property color color: "black"
    property real size: 24

    width: size
    height: size
    Accessible.ignored: true
    onSportIdChanged: requestPaint()
    onColorChanged: requestPaint()
    onSizeChanged: requestPaint()

    function pentagon(ctx, cx, cy, r) {
        ctx.beginPath()
        for (let i = 0; i < 5; ++i) {
            const a = -Math.PI / 2 + i * 2 * Math.PI / 5
            const x = cx + r * Math.cos(a), y = cy + r * Math.sin(a)
            if (i === 0) ctx.moveTo(x, y); else ctx.lineTo(x, y)
        }
        ctx.closePath()
    }

    onPaint: {
        const ctx = getContext("2d")
        ctx.reset()
        ctx.scale(width / 24, height / 24)
        ctx.strokeStyle = color
        ctx.fillStyle = color
        ctx.lineWidth = 1.7
        ctx.lineJoin = "round"
        ctx.lineCap = "round"
        const circle = () => { ctx.beginPath(); ctx.arc(12, 12, 9, 0, 2 * Math.PI); ctx.stroke() }
        if (sportId === "basketball") {
            circle()
            ctx.beginPath(); ctx.moveTo(3, 12); ctx.lineTo(21, 12); ctx.stroke()
            ctx.beginPath(); ctx.moveTo(12, 3); ctx.lineTo(12, 21); ctx.stroke()
            ctx.beginPath(); ctx.arc(3, 12, 6.5, -Math.PI / 2.6, Math.PI / 2.6); ctx.stroke()
            ctx.beginPath(); ctx.arc(21, 12, 6.5, Math.PI - Math.PI / 2.6, Math.PI + Math.PI / 2.6); ctx.stroke()
        } else if (sportId === "handball") {
            circle()
            ctx.beginPath(); ctx.moveTo(5, 7); ctx.bezierCurveTo(10, 10, 14, 10, 19, 7); ctx.stroke()
            ctx.beginPath(); ctx.moveTo(5, 17); ctx.bezierCurveTo(10, 14, 14, 14, 19, 17); ctx.stroke()
            ctx.beginPath(); ctx.moveTo(12, 3); ctx.lineTo(12, 21); ctx.stroke()
        } else if (sportId === "rugby") {
            ctx.save()
            ctx.translate(12, 12); ctx.rotate(-Math.PI / 4)
            ctx.beginPath(); ctx.ellipse(-10, -6, 20, 12); ctx.stroke()
            ctx.beginPath(); ctx.moveTo(-5, 0); ctx.lineTo(5, 0); ctx.stroke()
            for (let x = -3; x <= 3; x += 3) {
                ctx.beginPath(); ctx.moveTo(x, -1.8); ctx.lineTo(x, 1.8); ctx.stroke()
            }
            ctx.restore()
        } else {
            circle()
            pentagon(ctx, 12, 12, 3.6)
            if (sportId === "futsal") ctx.stroke(); else ctx.fill()
            for (let i = 0; i < 5; ++i) {
                const a = -Math.PI / 2 + i * 2 * Math.PI / 5
                ctx.beginPath()
                ctx.moveTo(12 + 3.6 * Math.cos(a), 12 + 3.6 * Math.sin(a))
                ctx.lineTo(12 + 9 * Math.cos(a), 12 + 9 * Math.sin(a))
                ctx.stroke()
            }
        }
    }
}
