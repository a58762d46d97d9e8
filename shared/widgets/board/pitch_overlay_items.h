#pragma once

#include <QPointF>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

#include "shared/widgets/board/camera_value.h"
#include "shared/widgets/board/pitch_painter.h"

namespace corvane::board {

/// The goal parts the board paints again over the ball: a pitch painter in one of its overlay
/// modes over the pitch rectangle, inside the ball's circle where the mode asks for it. Overlays
/// take no pointer input.
class PitchOverlayItem : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(corvane::board::CameraValue camera MEMBER _camera NOTIFY changed)
    Q_PROPERTY(QString sportId MEMBER _sportId NOTIFY changed)
    /// The ball's projected centre in the item, and its radius (pixels).
    Q_PROPERTY(QPointF ballCenter MEMBER _ballCenter NOTIFY changed)
    Q_PROPERTY(double ballRadius MEMBER _ballRadius NOTIFY changed)

public:
    explicit PitchOverlayItem(QQuickItem* parent = nullptr);

    PitchPainter painter() const;
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

protected:
    virtual PitchPainterOptions options() const = 0;
    /// Whether the drawing is kept inside the ball's circle.
    virtual bool clipsToBall() const { return true; }

private:
    CameraValue _camera = CameraValue::of({});
    QString _sportId = QStringLiteral("football");
    QPointF _ballCenter;
    double _ballRadius = 0.0;
};

/// The goal-frame faces nearer than the ball, so that a post in front of it hides it.
class PitchGoalFrameOverlayItem : public PitchOverlayItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PitchGoalFrameOverlay)
    /// The ball's view depth, metres.
    Q_PROPERTY(double ballDepth MEMBER _ballDepth NOTIFY changed)

public:
    using PitchOverlayItem::PitchOverlayItem;

protected:
    PitchPainterOptions options() const override { return {.frameOcclusionDepth = _ballDepth}; }

private:
    double _ballDepth = 0.0;
};

/// The nets of both ends over the ball, the frames' silhouettes left out.
class PitchRoofNetOverlayItem : public PitchOverlayItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PitchRoofNetOverlay)

public:
    explicit PitchRoofNetOverlayItem(QQuickItem* parent = nullptr);

protected:
    PitchPainterOptions options() const override { return {.paintRoofOnly = true}; }
};

/// One end's net as a layer of its own, placed in the board's depth order.
class PitchNetOverlayItem : public PitchOverlayItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PitchNetOverlay)
    Q_PROPERTY(int end READ end WRITE setEnd NOTIFY changed)

public:
    explicit PitchNetOverlayItem(QQuickItem* parent = nullptr);
    int end() const { return _end; }
    void setEnd(int end);

protected:
    PitchPainterOptions options() const override { return {.paintRoofOnly = true, .netEnd = _end}; }
    bool clipsToBall() const override { return false; }

private:
    int _end = 0;
};

}  // namespace corvane::board
