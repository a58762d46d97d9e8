#pragma once

// The crop dialog's state: the photo prepared and decoded on workers, the framing changed by the
// zoom controls and by drag-and-pinch gestures within the framing's limits, and the framed square
// rendered on a worker when saved. Results that arrive after the dialog closed are dropped.
#include <QtQml/qqmlregistration.h>

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <optional>

#include "features/roster/domain/photo_crop_framing.h"

namespace corvane::roster {

class PlayerPhotoCropController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    /// The square, the zoom row and Reset: a photo is loaded and nothing is being saved.
    Q_PROPERTY(bool controlsEnabled READ controlsEnabled NOTIFY controlsEnabledChanged)
    Q_PROPERTY(double zoom READ zoom NOTIFY zoomChanged)
    /// The zoom in whole percent with "%".
    Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY zoomLabelChanged)
    /// The photo's centre from the square's centre, in units of the side.
    Q_PROPERTY(QPointF offset READ offset NOTIFY offsetChanged)

public:
    explicit PlayerPhotoCropController(QObject* parent = nullptr);

    bool loaded() const { return !_image.isNull(); }
    bool failed() const { return _failed; }
    bool saving() const { return _saving; }
    bool controlsEnabled() const { return loaded() && !_saving; }
    double zoom() const { return _framing.zoom; }
    QString zoomLabel() const;
    QPointF offset() const { return {_framing.offset.x, _framing.offset.y}; }
    const QImage& image() const { return _image; }

    /// Prepares the picked file's bytes and decodes the result, both off the UI thread; a new pick
    /// clears what an earlier one left (its photo, its framing, its failure).
    Q_INVOKABLE void load(const QByteArray& bytes);
    Q_INVOKABLE void zoomIn();
    Q_INVOKABLE void zoomOut();
    /// The slider: the zoom directly, about the photo's own centre.
    Q_INVOKABLE void setZoom(double zoom);
    Q_INVOKABLE void reset();
    /// A drag or pinch begins at `focal`, in the square's pixels of `side`.
    Q_INVOKABLE void beginGesture(QPointF focal, double side);
    Q_INVOKABLE void updateGesture(QPointF focal, double side, double scale);
    /// Renders the framed square; `saved` follows with the PNG bytes, or `failed` is raised.
    Q_INVOKABLE void save();
    /// The dialog is gone: later results are dropped and the photo released.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void loadedChanged();
    void failedChanged();
    void savingChanged();
    void controlsEnabledChanged();
    void zoomChanged();
    void zoomLabelChanged();
    void offsetChanged();
    /// The framed photo as a 1024 x 1024 PNG, once per successful save.
    void saved(const QByteArray& png);

private:
    /// Ignored without a photo or while saving.
    void change(CropOffset offset, double zoom);
    void setFraming(CropFraming framing);
    void setImage(QImage image);
    void setFailed(bool failed);
    void setSaving(bool saving);

    QImage _image;
    CropFraming _framing;
    std::optional<PhotoCropFraming::CropGesture> _gesture;
    bool _failed = false;
    bool _saving = false;
    bool _closed = false;
    /// Counts the picks: only the latest one's results are taken.
    int _pick = 0;
};

}  // namespace corvane::roster
