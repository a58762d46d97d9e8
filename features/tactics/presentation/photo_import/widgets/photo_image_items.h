#pragma once

// Items that paint from the photo screen's model: the prepared photo, and the flat pitch preview of
// where the included players will stand.
#include <QtQml/qqmlregistration.h>

#include <QPointer>
#include <QQuickPaintedItem>
#include <string>

#include "core/geometry/orbit_camera_state.h"
#include "shared/widgets/board/camera_value.h"

namespace corvane::tactics {

class TacticPhotoScreenModel;

/// An item that paints from the screen's model and repaints when the model says its photo (or, for
/// the others, its scene and selections) changed.
class PhotoScreenPaintedItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(QObject* screen READ screen WRITE setScreen NOTIFY screenChanged)
    /// The dots painted last, for tests.
    Q_PROPERTY(int dotCount READ dotCount NOTIFY painted)

public:
    QObject* screen() const;
    void setScreen(QObject* screen);
    int dotCount() const { return _dotCount; }

Q_SIGNALS:
    void screenChanged();
    /// The followed part of the model changed.
    void followedChanged();
    void painted();

protected:
    enum class Follows { photo, scene };
    PhotoScreenPaintedItem(Follows follows, QQuickItem* parent);
    TacticPhotoScreenModel* model() const { return _screen.data(); }
    /// Ends a paint that drew `dots` dots.
    void paintedDots(int dots);

private:
    Follows _follows;
    int _dotCount = 0;
    QPointer<TacticPhotoScreenModel> _screen;
    QMetaObject::Connection _connection;
};

/// The prepared photo. `fit` keeps its aspect inside the item (the zoom canvas); otherwise it is
/// stretched to the item (the review canvas, already of the photo's aspect).
class PhotoImageItem : public corvane::tactics::PhotoScreenPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoImage)
    Q_PROPERTY(bool fit READ fit WRITE setFit NOTIFY fitChanged)
    /// Whether a decoded photo is there to paint.
    Q_PROPERTY(bool hasPhoto READ hasPhoto NOTIFY followedChanged)

public:
    explicit PhotoImageItem(QQuickItem* parent = nullptr);

    bool fit() const { return _fit; }
    void setFit(bool fit);
    bool hasPhoto() const;
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void fitChanged();

private:
    bool _fit = false;
};

/// The pitch seen from above (end A at the bottom) with a dot per included player that maps onto
/// it: blue side "a", orange side "b", grey otherwise.
class PhotoPitchPreviewItem : public corvane::tactics::PhotoScreenPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoPitchPreview)

public:
    explicit PhotoPitchPreviewItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

/// Over the camera preview's pitch: a dot per included player where the preview camera sees it
/// (blue side "a", orange otherwise) and the ball, white, at its carrier.
class PhotoCameraObjectsItem : public corvane::tactics::PhotoScreenPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoCameraObjects)

public:
    explicit PhotoCameraObjectsItem(QQuickItem* parent = nullptr);
    void paint(QPainter* painter) override;
};

/// The selected landmark's place on the sport's pitch seen from straight above: QML draws the pitch
/// with `PitchBoard` through `camera`, and this item the purple dot with a black rim where that
/// camera sees the landmark's canonical point.
class PhotoLandmarkMapItem : public corvane::tactics::PhotoScreenPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoLandmarkMap)
    /// Where the dot was painted last (item pixels), or (-1, -1) without one; for tests.
    Q_PROPERTY(QPointF dot READ dot NOTIFY painted)
    /// The top view for the item's size.
    Q_PROPERTY(corvane::board::CameraValue camera READ camera NOTIFY cameraChanged)

public:
    explicit PhotoLandmarkMapItem(QQuickItem* parent = nullptr);

    /// Straight down on the pitch centre from max(W / a, L) × 1.5 metres, a = width / height.
    static geometry::OrbitCameraState topView(const std::string& sportId, double width, double height);

    QPointF dot() const { return _dot; }
    board::CameraValue camera() const;
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void cameraChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    QPointF _dot{-1, -1};
};

}  // namespace corvane::tactics
