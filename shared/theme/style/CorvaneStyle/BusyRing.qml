import QtQuick

// The small progress ring of a busy control: three quarters of a circle, turning while shown.
Canvas {
    id: ring

    property color color: "black"
    property real lineWidth: Math.max(1.5, width / 9)

    onColorChanged: requestPaint()
    onWidthChanged: requestPaint()
    onPaint: {
        const context = getContext("2d")
        context.reset()
        context.lineWidth = lineWidth
        context.lineCap = "round"
        context.strokeStyle = ring.color
        context.beginPath()
        context.arc(width / 2, height / 2, (Math.min(width, height) - lineWidth) / 2, 0, 1.5 * Math.PI)
        context.stroke()
    }

    RotationAnimator on rotation {
        running: ring.visible
        from: 0
        to: 360
        duration: 900
        loops: Animation.Infinite
    }
}
