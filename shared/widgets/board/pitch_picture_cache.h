#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <memory>

#include "shared/widgets/board/pitch_painter.h"

namespace corvane::board {

/// A pitch kept as a picture: painted again only when the painter's `shouldRepaint` says so or the
/// picture's size changes.
class PitchPictureCache {
public:
    /// Draws the pitch into `target` on the canvas, from the kept picture when it still shows it.
    void draw(QPainter& canvas, const QRectF& target, PitchPainter next, double devicePixelRatio);
    /// Paints the picture again when it no longer shows what `next` paints into `target`.
    void prepare(const QRectF& target, PitchPainter next, double devicePixelRatio);
    /// Draws the kept picture into `target`; only reads the cache, so bands may draw it at once.
    void drawKept(QPainter& canvas, const QRectF& target) const;

    /// How many times the picture was painted afresh.
    int renderCount() const { return _renderCount; }

private:
    QImage _picture;
    std::unique_ptr<PitchPainter> _painted;
    int _renderCount = 0;
};

}  // namespace corvane::board
