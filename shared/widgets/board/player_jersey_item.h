#pragma once

#include <QColor>
#include <QQmlEngine>
#include <QQuickPaintedItem>
#include <QString>

#include "shared/widgets/board/jersey_painter.h"

namespace corvane::board {

/// A square picture of a kit's shirt for QML (the kit editor's style chips): `JerseyPainter` of the
/// kit look behind typed properties, in the item's shorter side.
class PlayerJerseyItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PlayerJersey)
    /// The stored style name ("plain", "stripes", "hoops", "halves", "sash").
    Q_PROPERTY(QString kitStyle MEMBER _kitStyle NOTIFY changed)
    Q_PROPERTY(QColor kitPrimary MEMBER _kitPrimary NOTIFY changed)
    Q_PROPERTY(QColor kitSecondary MEMBER _kitSecondary NOTIFY changed)
    /// The number's colour on the shirt; transparent for the automatic one.
    Q_PROPERTY(QColor numberColor MEMBER _numberColor NOTIFY changed)
    /// Below 0: no number.
    Q_PROPERTY(int shirtNumber MEMBER _shirtNumber NOTIFY changed)
    /// Logical pixels; 0 or less for 38 % of the side.
    Q_PROPERTY(double numberSize MEMBER _numberSize NOTIFY changed)
    /// The goalkeeper's long-sleeved shirt.
    Q_PROPERTY(bool longSleeves MEMBER _longSleeves NOTIFY changed)

public:
    explicit PlayerJerseyItem(QQuickItem* parent = nullptr);

    JerseyPainter painter() const;
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void changed();

private:
    QString _kitStyle = QStringLiteral("plain");
    QColor _kitPrimary = QColor::fromRgba(0xFFFFFFFF);
    QColor _kitSecondary = QColor::fromRgba(0xFFF5F5F5);
    QColor _numberColor = Qt::transparent;
    int _shirtNumber = -1;
    double _numberSize = 0.0;
    bool _longSleeves = false;
};

}  // namespace corvane::board
