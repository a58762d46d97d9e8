/*
 * Paints the photo screen's pictures from its view model: the photo, a flat pitch with players,
 * the objects seen by the preview camera, and the selected landmark. The shared base holds the
 * model, listens to either its photo or its scene signal, and turns that signal into a repaint
 * plus followedChanged, on which derived properties such as hasPhoto and camera depend. The scene
 * items map photo points to the pitch through a calibration, then to item pixels, and end each
 * paint by reporting how many dots they drew.
 */
#include "features/tactics/presentation/photo_import/widgets/photo_image_items.h"

#include <QPainter>
#include <algorithm>

#include "core/sports/sport_camera.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/photo_import/tactic_photo_screen_model.h"

namespace corvane::tactics {

PhotoScreenPaintedItem::PhotoScreenPaintedItem(Follows follows, QQuickItem* parent)
    : QQuickPaintedItem(parent), _follows(follows) {
    setAntialiasing(true);
}

QObject* PhotoScreenPaintedItem::screen() const {
    return _screen.data();
}

// An object that is not a photo screen model casts to null and therefore clears the item, just as
// null does.
void PhotoScreenPaintedItem::setScreen(QObject* screen) {
    auto* next = qobject_cast<TacticPhotoScreenModel*>(screen);
    if (next == _screen) {
        return;
    }
    // The old model's connection goes first; otherwise a replaced model would keep triggering
    // repaints here.
    disconnect(_connection);
    _screen = next;
    if (next != nullptr) {
        const auto changed = [this] {
            update();
            Q_EMIT followedChanged();
        };
        // Just one of the two signals is connected, so moving a marker in the scene does not make
        // the photo item repaint.
        _connection = _follows == Follows::photo
                          ? connect(next, &TacticPhotoScreenModel::photoChanged, this, changed)
                          : connect(next, &TacticPhotoScreenModel::sceneChanged, this, changed);
    }
    update();
    Q_EMIT screenChanged();
    // A different model also changes what the derived properties read, so they are notified
    // without waiting for its next change.
    Q_EMIT followedChanged();
}

void PhotoScreenPaintedItem::paintedDots(int dots) {
    _dotCount = dots;
    Q_EMIT painted();
}

namespace detail_photo_items {

/// The scene's calibration, none when it does not calibrate.
std::optional<mapping::HomographyResult> calibrationOf(const PhotoScene& scene) {
    // A scene whose calibration throws is treated as not calibrated, so an exception never leaves
    // a paint; the callers then draw no dots.
    try {
        return scene.calibrate();
    } catch (...) {
        return std::nullopt;
    }
}

QColor sideColor(const std::string& team, bool greyWithoutSide) {
    if (team == "a") {
        return {0x40, 0xC4, 0xFF};
    }
    // Only a team other than "a" and "b" depends on the flag: an empty team gives grey with it and
    // orange without it.
    return team == "b" || !greyWithoutSide ? QColor(0xFF, 0xAB, 0x40) : QColor(0x9E, 0x9E, 0x9E);
}

}  // namespace detail_photo_items

PhotoImageItem::PhotoImageItem(QQuickItem* parent) : PhotoScreenPaintedItem(Follows::photo, parent) {}

void PhotoImageItem::setFit(bool fit) {
    if (fit != _fit) {
        _fit = fit;
        update();
        Q_EMIT fitChanged();
    }
}

bool PhotoImageItem::hasPhoto() const {
    return model() != nullptr && !model()->photoImage().isNull();
}

void PhotoImageItem::paint(QPainter* painter) {
    if (!hasPhoto()) {
        return;
    }
    const QImage& image = model()->photoImage();
    QRectF target(0, 0, width(), height());
    // Centres the scaled photo. An 800 × 600 photo in a 400 × 400 item becomes 400 × 300 and
    // starts at (0, 50).
    if (_fit) {
        const QSizeF size = QSizeF(image.size()).scaled(target.size(), Qt::KeepAspectRatio);
        target = QRectF(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    }
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(target, image);
}

PhotoPitchPreviewItem::PhotoPitchPreviewItem(QQuickItem* parent)
    : PhotoScreenPaintedItem(Follows::scene, parent) {}

void PhotoPitchPreviewItem::paint(QPainter* painter) {
    if (model() == nullptr || !model()->state().scene()) {
        paintedDots(0);
        return;
    }
    const PhotoScene& scene = *model()->state().scene();
    const sports::PitchSpec& pitch = sports::SportRegistry::require(scene.sport).pitch();
    // The height decides the size, with 8 pixels left free above and below. A pitch 50 m wide and
    // 100 m long in an item 216 pixels high gives h = 200 and w = 50 × 200 / 100 = 100.
    const double h = height() - 16.0;
    const double w = pitch.widthM * h / pitch.lengthM;
    const QRectF field((width() - w) / 2, 8.0, w, h);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillRect(field, QColor(0x1A, 0x3A, 0x3A));
    // A pen of width 0 is cosmetic: it stays one pixel wide under any scaling.
    painter->setPen(QPen(QColor(255, 255, 255, static_cast<int>(0.54 * 255)), 0));
    painter->drawRect(field);
    painter->setPen(QPen(QColor(255, 255, 255, static_cast<int>(0.30 * 255)), 0));
    painter->drawLine(QPointF(field.left(), field.center().y()), QPointF(field.right(), field.center().y()));
    const std::optional<mapping::HomographyResult> calibration = detail_photo_items::calibrationOf(scene);
    int dots = 0;
    painter->setPen(Qt::NoPen);
    // Without a calibration the loop runs over an empty list, so the pitch still appears, with no
    // dots.
    for (const PhotoPlayer& player : calibration ? scene.players : std::vector<PhotoPlayer>{}) {
        if (!player.included) {
            continue;
        }
        geometry::Point2 p;
        try {
            p = scene.toPitch(player.image, *calibration);
        } catch (...) {
            continue;  // off the pitch: not drawn
        }
        painter->setBrush(detail_photo_items::sideColor(player.team, true));
        // Pitch y grows upwards from end A while item y grows downwards, hence the subtraction. On
        // a field 100 × 200 whose bottom is at 208, the point (0.5, 0.25) lands 50 right of the
        // left edge and at y = 208 − 50 = 158.
        painter->drawEllipse(
            QPointF(field.left() + p.x * field.width(), field.bottom() - p.y * field.height()), 5, 5);
        ++dots;
    }
    paintedDots(dots);
}

PhotoCameraObjectsItem::PhotoCameraObjectsItem(QQuickItem* parent)
    : PhotoScreenPaintedItem(Follows::scene, parent) {}

void PhotoCameraObjectsItem::paint(QPainter* painter) {
    const TacticPhotoScreenState* state = model() != nullptr ? &model()->state() : nullptr;
    const std::optional<geometry::OrbitCameraState> framed = state ? state->previewCamera() : std::nullopt;
    // The scene is dereferenced on the strength of the framed camera alone, so previewCamera()
    // must give a value only while a scene exists.
    const std::optional<mapping::HomographyResult> calibration =
        framed ? detail_photo_items::calibrationOf(*state->scene()) : std::nullopt;
    if (!calibration) {
        paintedDots(0);
        return;
    }
    const PhotoScene& scene = *state->scene();
    // The projection assumes a 16:9 picture whatever the item's size. Its results are fractions
    // stretched to the item afterwards: x = 0.5 in an item 320 pixels wide is pixel 160.
    const geometry::PitchCamera camera = sports::cameraForSport(*framed, scene.sport, 16.0 / 9.0);
    int dots = 0;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(Qt::NoPen);
    // Draws and counts one photo point. A point the camera cannot project, or one the calibration
    // cannot place, is left out without stopping the others.
    const auto dot = [&](geometry::Point2 image, const QColor& color, double radius) {
        try {
            const auto seen = camera.projectCanonical(scene.toPitch(image, *calibration));
            if (seen) {
                painter->setBrush(color);
                painter->drawEllipse(QPointF(seen->x * width(), seen->y * height()), radius, radius);
                ++dots;
            }
        } catch (...) {
            // Off the pitch: skipped.
        }
    };
    for (const PhotoPlayer& player : scene.players) {
        if (player.included) {
            dot(player.image, detail_photo_items::sideColor(player.team, false), 5);
        }
    }
    // The ball comes last and is smaller than a player's dot, so it stays visible on top of its
    // carrier.
    if (state->includeBall()) {
        if (const auto ball = scene.attachedBallImage()) {
            dot(*ball, Qt::white, 3);
        }
    }
    paintedDots(dots);
}

PhotoLandmarkMapItem::PhotoLandmarkMapItem(QQuickItem* parent)
    : PhotoScreenPaintedItem(Follows::scene, parent) {
    // The camera depends on the scene's sport, so each change of the scene or the model must also
    // make QML read the camera again.
    connect(this, &PhotoScreenPaintedItem::followedChanged, this, &PhotoLandmarkMapItem::cameraChanged);
}

geometry::OrbitCameraState PhotoLandmarkMapItem::topView(const std::string& sportId, double width,
                                                         double height) {
    const sports::PitchSpec& pitch = sports::SportRegistry::require(sportId).pitch();
    // An item that has no height yet gets an aspect of 1 instead of a division by zero.
    const double aspect = height > 0 ? width / height : 1.0;
    geometry::OrbitCameraState camera;
    camera.azimuthDeg = 270;
    camera.elevationDeg = 90;
    // The distance follows the tighter direction. For a pitch of 50 × 100 m, an item of 200 × 100
    // has aspect 2 and gives max(25, 100) × 1.5 = 150 m; one of 100 × 400 has aspect 0.25 and
    // gives max(200, 100) × 1.5 = 300 m.
    camera.distanceM = std::max(pitch.widthM / aspect, pitch.lengthM) * 1.5;
    camera.lookAtX = pitch.widthM / 2;
    camera.lookAtY = pitch.lengthM / 2;
    camera.fovYDeg = 40;
    return camera;
}

board::CameraValue PhotoLandmarkMapItem::camera() const {
    // The board needs a camera even before a scene exists, so football's pitch is used until then.
    const std::string sport = model() != nullptr && model()->state().scene() ? model()->state().scene()->sport
                                                                             : std::string("football");
    return board::CameraValue::of(topView(sport, width(), height()));
}

void PhotoLandmarkMapItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    PhotoScreenPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The top view depends on the size alone, so merely moving the item does not notify.
    if (newGeometry.size() != oldGeometry.size()) {
        Q_EMIT cameraChanged();
    }
}

void PhotoLandmarkMapItem::paint(QPainter* painter) {
    // Reset first, so that every early exit and every landmark out of view leaves the "no dot"
    // value behind.
    _dot = {-1, -1};
    const TacticPhotoScreenState* state = model() != nullptr ? &model()->state() : nullptr;
    // The size check also protects the width / height division below.
    if (state == nullptr || !state->scene() || !state->selectedLandmark() || width() <= 0 || height() <= 0) {
        paintedDots(0);
        return;
    }
    const std::string& sport = state->scene()->sport;
    // The board's own camera for this size, so the dot sits on the drawn pitch.
    const geometry::PitchCamera view =
        sports::cameraForSport(topView(sport, width(), height()), sport, width() / height());
    for (const sports::SportLandmark& landmark : sports::SportRegistry::require(sport).pitch().landmarks) {
        if (landmark.code != *state->selectedLandmark()) {
            continue;
        }
        if (const auto seen = view.projectCanonical(landmark.point)) {
            // A landmark outside the visible frame gets no dot. One seen at (0.25, 0.5) in a 200 ×
            // 100 item is painted at (50, 50).
            if (seen->x >= 0 && seen->x <= 1 && seen->y >= 0 && seen->y <= 1) {
                _dot = {seen->x * width(), seen->y * height()};
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(QPen(Qt::black, 2));
                painter->setBrush(QColor(0x8B, 0x2C, 0xFF));
                painter->drawEllipse(_dot, 8, 8);
            }
        }
    }
    // A painted dot never has a negative x, so the sign alone tells whether there is one.
    paintedDots(_dot.x() < 0 ? 0 : 1);
}

}  // namespace corvane::tactics

#include "moc_photo_image_items.cpp"
