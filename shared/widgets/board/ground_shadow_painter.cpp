#include "shared/widgets/board/ground_shadow_painter.h"

#include <QPainterPath>
#include <QPolygonF>

#include "features/tactics/presentation/painting/image_blur.h"
#include "features/tactics/presentation/painting/qt_paint.h"

namespace corvane::board {

void BoardGroundShadowPainter::paint(QPainter& canvas, QSizeF size) const {
    if (!_projection || size.isEmpty()) {
        return;
    }
    const std::vector<GroundShadowShape> shapes =
        groundShadowShapes(*_projection, _pitchWidthM, _pitchLengthM, _subjects, size.width(), size.height());
    canvas.save();
    canvas.setRenderHint(QPainter::Antialiasing, true);
    for (const GroundShadowShape& shape : shapes) {
        if (shape.outline) {
            QPainterPath outline;
            outline.addPolygon(tactics::toQPolygon(*shape.outline));
            outline.closeSubpath();
            QColor black(Qt::black);
            black.setAlphaF(static_cast<float>(shape.alpha));
            tactics::paintBlurred(canvas, outline.boundingRect(), shape.sigma,
                                  [&](QPainter& layer) { layer.fillPath(outline, black); });
        }
        if (shape.chevron) {
            QPainterPath vee;
            vee.moveTo(tactics::toQPoint((*shape.chevron)[0]));
            vee.lineTo(tactics::toQPoint((*shape.chevron)[1]));
            vee.lineTo(tactics::toQPoint((*shape.chevron)[2]));
            QColor white(Qt::white);
            white.setAlphaF(0.7f);
            canvas.strokePath(vee,
                              QPen(white, shape.chevronWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        }
    }
    canvas.restore();
}

}  // namespace corvane::board
