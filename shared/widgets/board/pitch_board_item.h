#pragma once

#include <QImage>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>
#include <memory>

#include "shared/widgets/board/camera_value.h"
#include "shared/widgets/board/pitch_painter.h"

namespace corvane::board {

/// The pitch of one sport through a camera, filling the item; the camera takes the item's aspect.
/// The picture is kept as an image and painted again only when `PitchPainter::shouldRepaint` says
/// so or the item's size changes.
class PitchBoardItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PitchBoard)
    Q_PROPERTY(corvane::board::CameraValue camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(QString sportId READ sportId WRITE setSportId NOTIFY sportIdChanged)
    /// "board" or "wireframe".
    Q_PROPERTY(QString paintStyle READ paintStyle WRITE setPaintStyle NOTIFY paintStyleChanged)
    Q_PROPERTY(bool paintNetMesh READ paintNetMesh WRITE setPaintNetMesh NOTIFY paintNetMeshChanged)
    Q_PROPERTY(bool paintEquipment READ paintEquipment WRITE setPaintEquipment NOTIFY paintEquipmentChanged)
    /// How many times the picture was painted afresh, for tests of the cache.
    Q_PROPERTY(int renderCount READ renderCount NOTIFY rendered)

public:
    explicit PitchBoardItem(QQuickItem* parent = nullptr);

    CameraValue camera() const { return _camera; }
    void setCamera(const CameraValue& camera);
    QString sportId() const { return _sportId; }
    void setSportId(const QString& sportId);
    QString paintStyle() const;
    void setPaintStyle(const QString& style);
    bool paintNetMesh() const { return _options.paintNetMesh; }
    void setPaintNetMesh(bool on);
    bool paintEquipment() const { return _options.paintEquipment; }
    void setPaintEquipment(bool on);
    int renderCount() const { return _renderCount; }

    /// The painter a paint at the current size would use.
    PitchPainter painter() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void cameraChanged();
    void sportIdChanged();
    void paintStyleChanged();
    void paintNetMeshChanged();
    void paintEquipmentChanged();
    void rendered();

private:
    CameraValue _camera = CameraValue::of({});
    QString _sportId = QStringLiteral("football");
    PitchPainterOptions _options;
    QImage _picture;
    std::unique_ptr<PitchPainter> _painted;
    int _renderCount = 0;
};

}  // namespace corvane::board
