/*
 * Carries a photo from picked bytes to a framed and saved square, keeping the state the dialog's
 * controls bind to. Loading and saving run on workers and come back through a watcher, where the
 * pick number and the closed flag decide whether a result still counts. Zoom controls and gestures
 * meet in one framing setter, and the setters signal only real changes. A photo must be loaded and
 * no save running before the framing can change or a save can start.
 */
#include "features/roster/presentation/widgets/player_photo_crop_controller.h"

#include <QFutureWatcher>
#include <functional>
#include <stdexcept>

#include "features/roster/presentation/widgets/player_photo_crop.h"

namespace corvane::roster {

namespace {

// The result reaches the controller through a watcher it owns: a worker that ends after the
// controller (or the application) is gone reaches nothing, where a continuation with a context
// would assert on this Qt.
template <typename T>
void deliverCropResult(QObject* owner, QFuture<T> future, std::function<void(const QFuture<T>&)> done) {
    auto* watcher = new QFutureWatcher<T>(owner);
    // Connected before the future is set, so that a future which has already finished is still
    // noticed.
    QObject::connect(watcher, &QFutureWatcherBase::finished, owner, [watcher, done = std::move(done)] {
        // Deletion waits for the event loop, so the watcher is still valid for the next line and
        // for the signal being delivered.
        watcher->deleteLater();
        done(watcher->future());
    });
    watcher->setFuture(std::move(future));
}

}  // namespace

PlayerPhotoCropController::PlayerPhotoCropController(QObject* parent) : QObject(parent) {}

QString PlayerPhotoCropController::zoomLabel() const {
    return QString::fromStdString(PhotoCropFraming::zoomLabel(_framing.zoom));
}

void PlayerPhotoCropController::load(const QByteArray& bytes) {
    // Each pick starts afresh: the dialog is reused for "Replace photo" and after a cancel or a
    // failure, and a result of an earlier pick still on its way is dropped.
    const int pick = ++_pick;
    _closed = false;
    _gesture.reset();
    setFailed(false);
    setSaving(false);
    // Clearing the photo first also makes the next one signal `loadedChanged`, since swapping one
    // loaded photo directly for another would not.
    setImage(QImage());
    setFraming({});
    // If preparing throws, this continuation is skipped and the exception passes on to `decoded`,
    // so one catch below covers both stages.
    QFuture<QImage> decoded =
        PlayerPhotoCrop::preparePlayerPhoto(bytes).then(QtFuture::Launch::Async, [](const QByteArray& png) {
            QImage image;
            if (!image.loadFromData(png, "PNG")) {
                throw std::runtime_error("The prepared photo does not decode.");
            }
            return image;
        });
    deliverCropResult<QImage>(this, std::move(decoded), [this, pick](const QFuture<QImage>& done) {
        // With picks 1 and 2 started in turn, the result of pick 1 finds `_pick` at 2 and is
        // dropped.
        if (_closed || pick != _pick) {
            return;
        }
        try {
            // `result()` rethrows what the worker threw, which is how a failure gets to the catch.
            setImage(done.result());
        } catch (...) {
            setFailed(true);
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
    // The gesture starts from the framing of this moment and replaces any earlier gesture.
    _gesture.emplace(_framing, focal.x(), focal.y(), side);
}

void PlayerPhotoCropController::updateGesture(QPointF focal, double side, double scale) {
    // An update with no begun gesture does nothing; loading and closing both clear the gesture, so
    // a drag cannot carry over to another photo.
    if (!_gesture || !controlsEnabled() || side <= 0) {
        return;
    }
    setFraming(_gesture->update(_image.width(), _image.height(), focal.x(), focal.y(), side, scale));
}

void PlayerPhotoCropController::save() {
    if (!controlsEnabled()) {
        return;
    }
    // Raised before the worker starts: it disables the controls, so a second save is turned away
    // and the framing holds still.
    setSaving(true);
    deliverCropResult<QByteArray>(
        this, PlayerPhotoCrop::cropPlayerPhotoAsync(_image, _framing.offset, _framing.zoom),
        [this, pick = _pick](const QFuture<QByteArray>& done) {
            // This returns before touching `_saving`, because a newer pick has already reset it
            // and may have a save of its own running.
            if (_closed || pick != _pick) {
                return;
            }
            setSaving(false);
            try {
                const QByteArray png = done.result();
                Q_EMIT saved(png);
            } catch (...) {
                setFailed(true);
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
    // Buttons, slider and reset all arrive here, so a single guard and a single clamp cover them;
    // gestures store their own result instead.
    setFraming(PhotoCropFraming::clamped(_image.width(), _image.height(), offset, zoom));
}

void PlayerPhotoCropController::setFraming(CropFraming framing) {
    // The new framing is in place before any signal goes out, so slots read current values.
    const CropFraming previous = std::exchange(_framing, framing);
    if (previous.zoom != framing.zoom) {
        Q_EMIT zoomChanged();
        // The label shows whole percents, so going from 1.001 to 1.004 signals the zoom but not
        // the label.
        if (PhotoCropFraming::zoomLabel(previous.zoom) != PhotoCropFraming::zoomLabel(framing.zoom)) {
            Q_EMIT zoomLabelChanged();
        }
    }
    if (!(previous.offset == framing.offset)) {
        Q_EMIT offsetChanged();
    }
}

void PlayerPhotoCropController::setImage(QImage image) {
    // Both values derive from `_image`, so they are sampled before it is replaced.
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
    // Without a photo the controls are disabled either way, so only `savingChanged` goes out then.
    const bool wasEnabled = controlsEnabled();
    _saving = saving;
    Q_EMIT savingChanged();
    if (wasEnabled != controlsEnabled()) {
        Q_EMIT controlsEnabledChanged();
    }
}

}  // namespace corvane::roster

#include "moc_player_photo_crop_controller.cpp"
