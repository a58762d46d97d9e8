#pragma once

// The painted parts of the marker overlay: one marker chip (QML places, names and drags it) and the
// selected blocking zone's outline.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QQuickPaintedItem>
#include <QString>

namespace corvane::tactics {

/// A 30-pixel chip (36 when selected) in the kind's colour with its short label, centred in the item:
/// rounded square for landmarks and zone corners, a circle for players.
class PhotoMarkerChipItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoMarkerChip)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY appearanceChanged)
    Q_PROPERTY(QString label READ label WRITE setLabel NOTIFY appearanceChanged)
    Q_PROPERTY(bool selected READ selected WRITE setSelected NOTIFY appearanceChanged)
    Q_PROPERTY(bool round READ round WRITE setRound NOTIFY appearanceChanged)

public:
    static constexpr double kSize = 30.0;
    static constexpr double kSelectedSize = 36.0;

    explicit PhotoMarkerChipItem(QQuickItem* parent = nullptr);

    QColor color() const { return _color; }
    void setColor(const QColor& color);
    QString label() const { return _label; }
    void setLabel(const QString& label);
    bool selected() const { return _selected; }
    void setSelected(bool selected);
    bool round() const { return _round; }
    void setRound(bool round);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void appearanceChanged();

private:
    QColor _color;
    QString _label;
    bool _selected = false;
    bool _round = false;
};

/// The zone's closed triangle, filled green at 20 % and stroked 2 pixels in green; takes no input.
class PhotoBlockOutlineItem : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(PhotoBlockOutline)
    /// x0, y0, x1, y1, … as fractions of the item's width and height.
    Q_PROPERTY(QList<double> vertices READ vertices WRITE setVertices NOTIFY verticesChanged)

public:
    explicit PhotoBlockOutlineItem(QQuickItem* parent = nullptr);

    QList<double> vertices() const { return _vertices; }
    void setVertices(const QList<double>& vertices);
    void paint(QPainter* painter) override;

Q_SIGNALS:
    void verticesChanged();

private:
    QList<double> _vertices;
};

}  // namespace corvane::tactics
