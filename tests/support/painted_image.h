#pragma once

#include <QImage>
#include <QPainter>
#include <QSize>

namespace corvane::testing {

/// What a painter with `paint(QPainter&, QSizeF)` draws on a transparent image of that size.
template <typename Painter>
QImage paintedImage(const Painter& painter, QSize size) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    painter.paint(canvas, QSizeF(size));
    canvas.end();
    return image;
}

}  // namespace corvane::testing
