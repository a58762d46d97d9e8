#include "shared/widgets/board/pitch_board_item.h"

#include <QPainter>
#include <QQuickWindow>

#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::board {

PitchBoardItem::PitchBoardItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setObjectName(QStringLiteral("field-pitch"));
    setAntialiasing(true);
}

void PitchBoardItem::setCamera(const CameraValue& camera) {
    if (camera == _camera) {
        return;
    }
    _camera = camera;
    Q_EMIT cameraChanged();
    update();
}

void PitchBoardItem::setSportId(const QString& sportId) {
    if (sportId == _sportId) {
        return;
    }
    _sportId = sportId;
    Q_EMIT sportIdChanged();
    update();
}

QString PitchBoardItem::paintStyle() const {
    return QString::fromLatin1(surfaces::valueName(_options.paintStyle).data());
}

void PitchBoardItem::setPaintStyle(const QString& style) {
    const PitchPaintStyle next =
        style == QLatin1String("wireframe") ? PitchPaintStyle::wireframe : PitchPaintStyle::board;
    if (next == _options.paintStyle) {
        return;
    }
    _options.paintStyle = next;
    Q_EMIT paintStyleChanged();
    update();
}

void PitchBoardItem::setPaintNetMesh(bool on) {
    if (on == _options.paintNetMesh) {
        return;
    }
    _options.paintNetMesh = on;
    Q_EMIT paintNetMeshChanged();
    update();
}

void PitchBoardItem::setPaintEquipment(bool on) {
    if (on == _options.paintEquipment) {
        return;
    }
    _options.paintEquipment = on;
    Q_EMIT paintEquipmentChanged();
    update();
}

PitchPainter PitchBoardItem::painterFor(const QRectF& rect) const {
    const std::string sport = _sportId.toStdString();
    const mapping::ViewRect view{rect.left(), rect.top(), rect.width(), rect.height()};
    return PitchPainter(letterboxedPitchCamera(_camera.state(), view, sport), sport, _options);
}

void PitchBoardItem::drawPitch(QPainter& canvas, const QRectF& rect) {
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const int before = _cache.renderCount();
    canvas.save();
    canvas.translate(rect.topLeft());
    _cache.draw(canvas, QRectF(QPointF(0, 0), rect.size()), painterFor(rect), ratio);
    canvas.restore();
    if (_cache.renderCount() != before) {
        Q_EMIT rendered();
    }
}

void PitchBoardItem::paint(QPainter* canvas) {
    drawPitch(*canvas, QRectF(0, 0, width(), height()));
}

LetterboxedPitchBoardItem::LetterboxedPitchBoardItem(QQuickItem* parent) : PitchBoardItem(parent) {
    setObjectName(QString());
    connect(this, &PitchBoardItem::sportIdChanged, this, [this] {
        if (!_fill) {
            Q_EMIT fillChanged();
        }
    });
}

QColor LetterboxedPitchBoardItem::fill() const {
    return _fill ? *_fill : QColor::fromRgba(sportPitchFill(sportId().toStdString()));
}

void LetterboxedPitchBoardItem::setFill(const QColor& fill) {
    if (_fill == fill) {
        return;
    }
    _fill = fill;
    Q_EMIT fillChanged();
    update();
}

void LetterboxedPitchBoardItem::resetFill() {
    if (!_fill) {
        return;
    }
    _fill.reset();
    Q_EMIT fillChanged();
    update();
}

void LetterboxedPitchBoardItem::setFit(const QString& fit) {
    const bool cover = fit == QLatin1String("cover");
    if (cover == _cover) {
        return;
    }
    _cover = cover;
    Q_EMIT fitChanged();
    Q_EMIT pitchRectChanged();
    update();
}

void LetterboxedPitchBoardItem::setFilled(bool filled) {
    if (filled == _filled) {
        return;
    }
    _filled = filled;
    Q_EMIT filledChanged();
    Q_EMIT pitchRectChanged();
    update();
}

QRectF LetterboxedPitchBoardItem::pitchRect() const {
    const mapping::ViewSize size{width(), height()};
    const mapping::ViewRect rect =
        _filled ? filledPitchRect(size)
                : fittedPitchRect(size, _cover ? mapping::ImageFit::cover : mapping::ImageFit::contain);
    return {rect.left, rect.top, rect.width, rect.height};
}

void LetterboxedPitchBoardItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    PitchBoardItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT pitchRectChanged();
    }
}

void LetterboxedPitchBoardItem::paint(QPainter* canvas) {
    canvas->fillRect(QRectF(0, 0, width(), height()), fill());
    const QRectF rect = pitchRect();
    if (!rect.isEmpty()) {
        canvas->save();
        canvas->setClipRect(QRectF(0, 0, width(), height()), Qt::IntersectClip);
        drawPitch(*canvas, rect);
        canvas->restore();
    }
}

}  // namespace corvane::board
