#pragma once

// The kit's icons, painted on a 24-unit grid in one colour: `name` picks the drawing ("play",
// "tune", "delete-outline", …); an unknown name draws nothing.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QQuickPaintedItem>
#include <QString>
#include <QStringList>

namespace corvane {

class KitIcon : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)
    Q_PROPERTY(qreal size READ size WRITE setSize NOTIFY changed)
    Q_PROPERTY(QStringList names READ names CONSTANT)

public:
    explicit KitIcon(QQuickItem* parent = nullptr);

    QString name() const { return _name; }
    void setName(const QString& name);
    QColor color() const { return _color; }
    void setColor(const QColor& color);
    qreal size() const { return _size; }
    void setSize(qreal size);

    void paint(QPainter* painter) override;

    /// The names that draw something.
    static QStringList names();

Q_SIGNALS:
    void changed();

private:
    QString _name;
    QColor _color = Qt::black;
    qreal _size = 24;
};

}  // namespace corvane
