#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QRectF>
#include <QString>
#include <optional>

#include "shared/widgets/board/camera_value.h"
#include "shared/widgets/board/pitch_painter.h"
#include "shared/widgets/board/pitch_picture_cache.h"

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
    int renderCount() const { return _cache.renderCount(); }

    /// The painter a paint at the current size would use.
    PitchPainter painter() const { return painterFor(QRectF(0, 0, width(), height())); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void cameraChanged();
    void sportIdChanged();
    void paintStyleChanged();
    void paintNetMeshChanged();
    void paintEquipmentChanged();
    void rendered();

protected:
    /// The board style's outer shadow round `rect` (colour 0x42000000, blur radius 12).
    static void paintOuterShadow(QPainter& canvas, const QRectF& rect);
    /// Whether the shadow item behind the board shows; the letterboxed board paints its own.
    void setShadowItemShown(bool shown);
    /// The pitch drawn into `rect`, its camera at the rectangle's aspect.
    PitchPainter painterFor(const QRectF& rect) const;
    /// Draws the kept picture of the pitch into `rect`.
    void drawPitch(QPainter& canvas, const QRectF& rect);
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    CameraValue _camera = CameraValue::of({});
    QString _sportId = QStringLiteral("football");
    void updateShadowItem();

    PitchPainterOptions _options;
    PitchPictureCache _cache;
    QQuickPaintedItem* _shadow = nullptr;
    bool _shadowItemShown = true;
};

/// The pitch where no interactive board is: filling the item, or fitted into it as a centred 16:9
/// rectangle with the letterbox colour around it.
// The base is written in full so that the QML type registrar finds it (and with it the item's
// properties) inside the namespace.
class LetterboxedPitchBoardItem : public corvane::board::PitchBoardItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(LetterboxedPitchBoard)
    /// Painted over the whole item behind the pitch; the sport's surround when not set.
    Q_PROPERTY(QColor fill READ fill WRITE setFill RESET resetFill NOTIFY fillChanged)
    /// "contain" or "cover", when not filled.
    Q_PROPERTY(QString fit READ fit WRITE setFit NOTIFY fitChanged)
    Q_PROPERTY(bool filled READ filled WRITE setFilled NOTIFY filledChanged)
    /// Where the pitch stands in the item.
    Q_PROPERTY(QRectF pitchRect READ pitchRect NOTIFY pitchRectChanged)

public:
    explicit LetterboxedPitchBoardItem(QQuickItem* parent = nullptr);

    QColor fill() const;
    void setFill(const QColor& fill);
    void resetFill();
    QString fit() const { return _cover ? QStringLiteral("cover") : QStringLiteral("contain"); }
    void setFit(const QString& fit);
    bool filled() const { return _filled; }
    void setFilled(bool filled);
    QRectF pitchRect() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void fillChanged();
    void fitChanged();
    void filledChanged();
    void pitchRectChanged();

protected:
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    std::optional<QColor> _fill;
    bool _cover = false;
    bool _filled = false;
};

}  // namespace corvane::board
