#include "features/roster/presentation/widgets/player_photo_crop_controller.h"

#include <QCoreApplication>
#include <QPointer>

#include "features/roster/presentation/widgets/player_photo_crop.h"

namespace corvane::roster {

PlayerPhotoCropController::PlayerPhotoCropController(QObject* parent) : QObject(parent) {}

QString PlayerPhotoCropController::zoomLabel() const {
    return QString::fromStdString(PhotoCropFraming::zoomLabel(_framing.zoom));
}

void PlayerPhotoCropController::load(const QByteArray& bytes) {
    // The application as the context and a guard: Qt 6.4 cannot take a context that dies first.
    QPointer<PlayerPhotoCropController> guard(this);
    PlayerPhotoCrop::preparePlayerPhoto(bytes)
        .then(QtFuture::Launch::Async,
              [](const QByteArray& png) {
                  QImage image;
                  if (!image.loadFromData(png, "PNG")) {
                      throw std::runtime_error("The prepared photo does not decode.");
                  }
                  return image;
              })
        .then(QCoreApplication::instance(),
              [guard](const QImage& image) {
                  if (guard && !guard->_closed) {
                      guard->setImage(image);
                  }
              })
        .onFailed(QCoreApplication::instance(), [guard] {
            if (guard && !guard->_closed) {
                guard->setFailed(true);
            }
        });
}

void PlayerPhotoCropController::zoomIn() {
    change(_framing.offset, _framing.zoom * PhotoCropFraming::kZoomStep);
}

void PlayerPhotoCropController::zoomOut() {
    change(_framing.offset, _framing.zoom / PhotoCropFraming::kZoomStep);
}

void PlayerPhotoCropController::setZoom(double zoom) {
    change(_framing.offset, zoom);
}

void PlayerPhotoCropController::reset() {
    change({}, 1.0);
}

void PlayerPhotoCropController::beginGesture(QPointF focal, double side) {
    if (!controlsEnabled() || side <= 0) {
        return;
    }
    _gesture.emplace(_framing, focal.x(), focal.y(), side);
}

void PlayerPhotoCropController::updateGesture(QPointF focal, double side, double scale) {
    if (!_gesture || !controlsEnabled() || side <= 0) {
        return;
    }
    setFraming(_gesture->update(_image.width(), _image.height(), focal.x(), focal.y(), side, scale));
}

void PlayerPhotoCropController::save() {
    if (!controlsEnabled()) {
        return;
    }
    setSaving(true);
    QPointer<PlayerPhotoCropController> guard(this);
    PlayerPhotoCrop::cropPlayerPhotoAsync(_image, _framing.offset, _framing.zoom)
        .then(QCoreApplication::instance(),
              [guard](const QByteArray& png) {
                  if (!guard || guard->_closed) {
                      return;
                  }
                  guard->setSaving(false);
                  Q_EMIT guard->saved(png);
              })
        .onFailed(QCoreApplication::instance(), [guard] {
            if (guard && !guard->_closed) {
                guard->setSaving(false);
                guard->setFailed(true);
            }
        });
}

void PlayerPhotoCropController::close() {
    _closed = true;
    _gesture.reset();
    setImage(QImage());
}

void PlayerPhotoCropController::change(CropOffset offset, double zoom) {
    if (!controlsEnabled()) {
        return;
    }
    setFraming(PhotoCropFraming::clamped(_image.width(), _image.height(), offset, zoom));
}

void PlayerPhotoCropController::setFraming(CropFraming framing) {
    const CropFraming previous = std::exchange(_framing, framing);
    if (previous.zoom != framing.zoom) {
        Q_EMIT zoomChanged();
        if (PhotoCropFraming::zoomLabel(previous.zoom) != PhotoCropFraming::zoomLabel(framing.zoom)) {
            Q_EMIT zoomLabelChanged();
        }
    }
    if (!(previous.offset == framing.offset)) {
        Q_EMIT offsetChanged();
    }
}

void PlayerPhotoCropController::setImage(QImage image) {
    const bool wasLoaded = loaded();
    const bool wasEnabled = controlsEnabled();
    _image = std::move(image);
    if (wasLoaded != loaded()) {
        Q_EMIT loadedChanged();
    }
    if (wasEnabled != controlsEnabled()) {
        Q_EMIT controlsEnabledChanged();
    }
}

void PlayerPhotoCropController::setFailed(bool failed) {
    if (_failed != failed) {
        _failed = failed;
        Q_EMIT failedChanged();
    }
}

void PlayerPhotoCropController::setSaving(bool saving) {
    if (_saving == saving) {
        return;
    }
    const bool wasEnabled = controlsEnabled();
    _saving = saving;
    Q_EMIT savingChanged();
    if (wasEnabled != controlsEnabled()) {
        Q_EMIT controlsEnabledChanged();
    }
}

}  // namespace corvane::roster
