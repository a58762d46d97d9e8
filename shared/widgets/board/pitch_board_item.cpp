/*
 * Shows a pitch picture in a Qt Quick item whose property setters drop equal values, store new
 * ones, emit the change and ask for a repaint. A paint builds a painter from the current camera,
 * sport and options and hands it to the picture cache, which keeps or renews its image. The outer
 * shadow falls outside the board's rectangle, so a larger child item behind the board paints it.
 * The letterboxed variant hides that child and paints fill, shadow and pitch within its own
 * bounds, in that order.
 */
#include "shared/widgets/board/pitch_board_item.h"

#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <cmath>
#include <functional>

#include "shared/widgets/board/box_shadow.h"
#include "shared/widgets/board/jersey_painter.h"
#include "shared/widgets/board/plan/letterboxed_pitch.h"

namespace corvane::board {

namespace {

constexpr double kOuterShadowBlur = 12.0;

// How far the outer shadow reaches beyond the board: three sigmas of its blur and a pixel.
double outerShadowReach() {
    // Rounded up, so that the shadow item is offset from the board by whole logical pixels.
    return std::ceil(3.0 * blurSigmaOfRadius(kOuterShadowBlur)) + 1.0;
}

// Stacked below the board (z < 0), a little larger than it, so the shadow falls outside its edges.
class PitchBoardShadowItem final : public QQuickPaintedItem {
public:
    using QQuickPaintedItem::QQuickPaintedItem;
    // Has to be set before the first paint, because calling an empty std::function throws.
    std::function<void(QPainter&, const QRectF&)> paintShadow;
    void paint(QPainter* canvas) override {
        // Undoes the growth applied in updateShadowItem, giving back the board's rectangle: with a
        // reach of 20, a board 300 wide has a shadow item 340 wide, and the rectangle runs from 20
        // to 320. Both places must use the same reach.
        const double reach = outerShadowReach();
        paintShadow(*canvas, QRectF(reach, reach, width() - 2 * reach, height() - 2 * reach));
    }
};

}  // namespace

PitchBoardItem::PitchBoardItem(QQuickItem* parent) : QQuickPaintedItem(parent) {
    setObjectName(QStringLiteral("field-pitch"));
    setAntialiasing(true);
    // The parent passed here owns the shadow item and deletes it, so the raw pointer kept in
    // _shadow needs no delete.
    auto* shadow = new PitchBoardShadowItem(this);
    shadow->setObjectName(QStringLiteral("field-pitch-shadow"));
    shadow->setZ(-1);
    // The shadow class cannot call the protected paintOuterShadow itself; a lambda written inside
    // a member function can.
    shadow->paintShadow = [](QPainter& canvas, const QRectF& rect) {
        paintOuterShadow(canvas, rect);
    };
    _shadow = shadow;
    // Comes after _shadow is assigned, since the update dereferences it.
    updateShadowItem();
}

void PitchBoardItem::paintOuterShadow(QPainter& canvas, const QRectF& rect) {
    if (rect.isEmpty()) {
        return;
    }
    // Alpha 0x42 is 66 of 255, so the black is about 26 percent opaque. The callback returns the
    // outline grown on every side by the spread it is handed, and holds its own copy of the
    // rectangle.
    paintBoxShadow(canvas, {QColor::fromRgba(0x42000000), {}, kOuterShadowBlur, 0.0}, [rect](double spread) {
        QPainterPath path;
        path.addRect(rect.adjusted(-spread, -spread, spread, spread));
        return path;
    });
}

void PitchBoardItem::setShadowItemShown(bool shown) {
    _shadowItemShown = shown;
    updateShadowItem();
}

void PitchBoardItem::updateShadowItem() {
    const double reach = outerShadowReach();
    _shadow->setVisible(_shadowItemShown && _options.paintStyle == PitchPaintStyle::board);
    // The position is relative to the board, the item's parent, so moving the board carries the
    // shadow along and only a change of size needs this update.
    _shadow->setPosition(QPointF(-reach, -reach));
    _shadow->setSize(QSizeF(width() + 2 * reach, height() + 2 * reach));
}

void PitchBoardItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        updateShadowItem();
    }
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
    // Reading from a bare pointer stops at the terminating null, so the style names must be
    // null-terminated.
    return QString::fromLatin1(surfaces::valueName(_options.paintStyle).data());
}

void PitchBoardItem::setPaintStyle(const QString& style) {
    // Any string other than "wireframe" selects the board style, an unknown or empty one included.
    const PitchPaintStyle next =
        style == QLatin1String("wireframe") ? PitchPaintStyle::wireframe : PitchPaintStyle::board;
    if (next == _options.paintStyle) {
        return;
    }
    _options.paintStyle = next;
    // The shadow belongs to the board style only, so its visibility has to follow the new style.
    updateShadowItem();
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
    // Outside a window there is no screen to ask, and the picture is made at one pixel per logical
    // unit.
    const qreal ratio = window() != nullptr ? window()->effectiveDevicePixelRatio() : 1.0;
    // Comparing the count before and after the draw shows whether the cache painted afresh; a
    // reused picture emits nothing.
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
    // Clears the name the base constructor has just set.
    setObjectName(QString());
    setShadowItemShown(false);
    // Without a fill of its own the item reports the sport's colour, so a new sport changes the
    // fill too. The repaint is already requested by setSportId.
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
    // An unset fill equals no colour, so setting the very colour the sport already gives still
    // stores it, and later sport changes no longer alter it.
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
    // The rectangle is derived from the fit, so its readers are told as well; while the item is
    // filled the fit does not affect it.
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
        // The shadow reaches beyond the pitch rectangle, and a covering pitch can exceed the item,
        // so both are cut at the item's edges.
        canvas->setClipRect(QRectF(0, 0, width(), height()), Qt::IntersectClip);
        if (paintStyle() == QLatin1String("board")) {
            // Painted before the pitch, which then covers the part of the shadow that lies under
            // it.
            paintOuterShadow(*canvas, rect);
        }
        drawPitch(*canvas, rect);
        canvas->restore();
    }
}

}  // namespace corvane::board

#include "moc_pitch_board_item.cpp"
