/*
 * Declares the QML faces of the phone's camera editing: two painted items that take a camera and a
 * sport as properties, and an object whose invokable methods answer with a new camera. State flows
 * one way, since the minimap asks for a change by signal and the host writes the accepted camera
 * back to the property. The rules object works the same way, taking the current camera as an
 * argument and returning the result for the host to apply. All three start on the same sport, so
 * they agree before the host has set one.
 */
#pragma once

// The painted camera widgets of the phone screens: the minimap with its draggable eye and target,
// the look-at mark over a board that fills its box, and the camera control rules for QML.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>
#include <optional>

#include "features/field_views/presentation/rules/camera_control_rules.h"
#include "features/field_views/presentation/rules/minimap_mapper.h"
#include "shared/widgets/board/camera_value.h"

namespace corvane::field_views {

// A controlled item: it holds the camera it was given and proposes others. The host has to bind
// changeRequested back to camera for a drag to become visible.
class PhoneCameraMinimapItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhoneCameraMinimap)
    Q_PROPERTY(corvane::board::CameraValue camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(QString sportId READ sportId WRITE setSportId NOTIFY sportIdChanged)
    Q_PROPERTY(QColor accent READ accent WRITE setAccent NOTIFY colorsChanged)
    Q_PROPERTY(QColor targetColor READ targetColor WRITE setTargetColor NOTIFY colorsChanged)
    /// "camera", "target" or "" while nothing is dragged.
    Q_PROPERTY(QString activeHandle READ activeHandle NOTIFY activeHandleChanged)

public:
    explicit PhoneCameraMinimapItem(QQuickItem* parent = nullptr);

    board::CameraValue camera() const { return _camera; }
    void setCamera(const board::CameraValue& camera);
    QString sportId() const { return _sportId; }
    void setSportId(const QString& sportId);
    QColor accent() const { return _accent; }
    void setAccent(const QColor& accent);
    QColor targetColor() const { return _target; }
    void setTargetColor(const QColor& target);
    // Derived from _active, so activeHandleChanged has to be emitted wherever _active gains or
    // loses a handle.
    QString activeHandle() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void cameraChanged();
    void sportIdChanged();
    // Shared by accent and targetColor, so a change of one makes bindings on both read again.
    void colorsChanged();
    void activeHandleChanged();
    /// Each drag step's camera; the host passes it back as `camera`.
    void changeRequested(corvane::board::CameraValue camera);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Ends the drag when the mouse grab is taken away, for instance by a surrounding flickable.
    // Without it the handle would stay marked as active with no release to follow.
    void mouseUngrabEvent() override;

private:
    MinimapMapper mapper() const;
    void dragTo(QPointF position);

    // A default camera state, so the item can be painted before the host sets its camera.
    board::CameraValue _camera = board::CameraValue::of({});
    QString _sportId = QStringLiteral("football");
    QColor _accent = QColor(0x2D, 0xD4, 0xBF);
    QColor _target = QColor(0xFF, 0x6B, 0x6B);
    // Set by a press on a handle and emptied by release or ungrab; it holds a value only while a
    // drag runs.
    std::optional<CameraMinimapHandle> _active;
};

// Only shows the mark: it accepts no mouse buttons, so presses reach whatever lies beneath it.
class CameraLookAtMarkerItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(CameraLookAtMarker)
    Q_PROPERTY(corvane::board::CameraValue camera READ camera WRITE setCamera NOTIFY cameraChanged)
    Q_PROPERTY(QString sportId READ sportId WRITE setSportId NOTIFY sportIdChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    /// Where the mark is drawn; (−1, −1) when the look-at point is behind the camera.
    Q_PROPERTY(QPointF centre READ centre NOTIFY centreChanged)

public:
    explicit CameraLookAtMarkerItem(QQuickItem* parent = nullptr);

    board::CameraValue camera() const { return _camera; }
    void setCamera(const board::CameraValue& camera);
    QString sportId() const { return _sportId; }
    void setSportId(const QString& sportId);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    // Computed on each read from camera, sport and item size, which is why centreChanged follows a
    // change of any of the three.
    QPointF centre() const;

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void cameraChanged();
    void sportIdChanged();
    void colorChanged();
    void centreChanged();

protected:
    // Needed because a new size moves the projected mark even when camera and sport stay the same.
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    board::CameraValue _camera = board::CameraValue::of({});
    QString _sportId = QStringLiteral("football");
    // The same default as the minimap's target colour, so the mark and the target handle match
    // until a host sets either.
    QColor _color = QColor(0xFF, 0x6B, 0x6B);
};

/// The phone camera controls' steps, bands and texts for one sport.
class CameraControlsRules : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CameraControlsRules)
    Q_PROPERTY(QString sportId READ sportId WRITE setSportId NOTIFY sportIdChanged)
    Q_PROPERTY(double minDistance READ minDistance NOTIFY sportIdChanged)
    Q_PROPERTY(double maxDistance READ maxDistance NOTIFY sportIdChanged)
    Q_PROPERTY(int presetRailDurationMs READ presetRailDurationMs CONSTANT)

public:
    // The rules start on the same sport as _sportId. They have to agree, because setSportId drops
    // an equal id: a first call with "football" would not rebuild them.
    explicit CameraControlsRules(QObject* parent = nullptr) : QObject(parent), _rules("football") {}

    QString sportId() const { return _sportId; }
    void setSportId(const QString& sportId);
    // The limits belong to the sport, so this property and its maximum have no signal of their own
    // and use sportIdChanged.
    double minDistance() const { return _rules.limits().minDistanceM; }
    double maxDistance() const { return _rules.limits().maxDistanceM; }

    Q_INVOKABLE corvane::board::CameraValue withElevation(const corvane::board::CameraValue& camera,
                                                          double value) const;
    Q_INVOKABLE corvane::board::CameraValue nudgeElevation(const corvane::board::CameraValue& camera,
                                                           int steps) const;
    /// "low", "standard" or "high".
    Q_INVOKABLE corvane::board::CameraValue withBand(const corvane::board::CameraValue& camera,
                                                     const QString& band) const;
    // Reads the elevation alone, so the answer does not depend on the sport. The name it returns
    // comes from the band enum.
    Q_INVOKABLE QString band(const corvane::board::CameraValue& camera) const;
    Q_INVOKABLE corvane::board::CameraValue withAzimuth(const corvane::board::CameraValue& camera,
                                                        double value) const;
    Q_INVOKABLE corvane::board::CameraValue nudgeAzimuth(const corvane::board::CameraValue& camera,
                                                         int steps) const;
    Q_INVOKABLE double azimuthValue(const corvane::board::CameraValue& camera) const;
    Q_INVOKABLE corvane::board::CameraValue withDistance(const corvane::board::CameraValue& camera,
                                                         double value) const;
    Q_INVOKABLE corvane::board::CameraValue nudgeDistance(const corvane::board::CameraValue& camera,
                                                          int steps) const;
    Q_INVOKABLE corvane::board::CameraValue reversed(const corvane::board::CameraValue& camera) const;
    Q_INVOKABLE QString degreesText(double degrees) const;
    Q_INVOKABLE QString metresText(double metres) const;
    // A compile-time value shared with the rules, which lets the property be CONSTANT and need no
    // signal.
    int presetRailDurationMs() const { return kPresetRailAnimationMs; }
    Q_INVOKABLE double presetRailWidth(bool open, double offeredWidth) const {
        // The qualified name reaches the free function, which this member would otherwise hide.
        return field_views::presetRailWidth(open, offeredWidth);
    }

Q_SIGNALS:
    void sportIdChanged();

private:
    QString _sportId = QStringLiteral("football");
    // Always built for _sportId; setSportId replaces both before it notifies.
    CameraControlRules _rules;
};

}  // namespace corvane::field_views
