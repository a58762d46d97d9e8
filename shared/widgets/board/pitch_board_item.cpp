#include "shared/widgets/board/pitch_board_item.h"

#include <QPainter>
#include <QQuickWindow>

#include "core/sports/sport_camera.h"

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

PitchPainter PitchBoardItem::painter() const {
    const double aspect = height() > 0 ? width() / height() : geometry::kDefaultViewAspect;
    const std::string sport = _sportId.toStdString();
    return PitchPainter(sports::cameraForSport(_camera.state(), sport, aspect), sport, _options);
}

void PitchBoardItem::paint(QPainter* canvas) {
    const QSizeF size(width(), height());
    if (size.isEmpty()) {
        return;
    }
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    const QSize pixels = (size * ratio).toSize();
    auto next = std::make_unique<PitchPainter>(painter());
    if (!_painted || _picture.size() != pixels || next->shouldRepaint(*_painted)) {
        _picture = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
        _picture.setDevicePixelRatio(ratio);
        _picture.fill(Qt::transparent);
        QPainter target(&_picture);
        next->paint(target, size);
        target.end();
        _painted = std::move(next);
        ++_renderCount;
        Q_EMIT rendered();
    }
    canvas->drawImage(QRectF(QPointF(0, 0), size), _picture);
}

}  // namespace corvane::board
