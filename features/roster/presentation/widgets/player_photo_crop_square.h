#pragma once

// The crop dialog's square: a light fill with a checkerboard, the framed photo, a shade outside the
// circle the player token shows and the circle's ring. It repaints only when the photo, the framing
// or the ring colour changes.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QPointer>
#include <QQuickPaintedItem>

#include "features/roster/presentation/widgets/player_photo_crop_controller.h"

namespace corvane::roster {

class PlayerPhotoCropSquare : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvane::roster::PlayerPhotoCropController* controller READ controller WRITE setController
                   NOTIFY controllerChanged)
    Q_PROPERTY(QColor ringColor READ ringColor WRITE setRingColor NOTIFY ringColorChanged)

public:
    /// ARGB colours and the checker's cell, in logical pixels.
    static constexpr QRgb kFill = 0xFFE2E2E2;
    static constexpr QRgb kChecker = 0xFFBDBDBD;
    static constexpr QRgb kShade = 0x77000000;
    static constexpr int kCheckerCell = 12;
    static constexpr double kRingWidth = 3.0;

    explicit PlayerPhotoCropSquare(QQuickItem* parent = nullptr);

    PlayerPhotoCropController* controller() const { return _controller; }
    void setController(PlayerPhotoCropController* controller);
    QColor ringColor() const { return _ringColor; }
    void setRingColor(const QColor& color);

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void controllerChanged();
    void ringColorChanged();

private:
    QPointer<PlayerPhotoCropController> _controller;
    QColor _ringColor{Qt::blue};
};

}  // namespace corvane::roster
