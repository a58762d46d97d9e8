#pragma once

// A photo-like JPEG made in the run: colour bands crossed by lines, so the codec has real work and
// the file a camera's size.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace corvane::bench {

inline QByteArray cameraPhotoJpeg(int width = 4000, int height = 3000) {
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    for (int band = 0; band < height; band += 20) {
        painter.fillRect(0, band, width, 20, QColor::fromHsv((band / 20) % 360, 160, 200));
    }
    for (int i = 0; i < 400; ++i) {
        painter.setPen(QColor::fromHsv((i * 37) % 360, 255, 255));
        painter.drawLine(i * width / 400, 0, width - i * width / 400, height);
    }
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    writer.write(image);
    return bytes;
}

}  // namespace corvane::bench
