#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariant>
#include <QVariantList>

namespace corvane::widgets {

/// Which of `AppDropdown`'s item values is the current one: the first equal to `current`, or -1.
class DropdownSelection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// The items' values, in menu order; any QML values.
    Q_PROPERTY(QVariantList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QVariant current READ current WRITE setCurrent NOTIFY currentChanged)
    Q_PROPERTY(int index READ index NOTIFY indexChanged)

public:
    explicit DropdownSelection(QObject* parent = nullptr);

    QVariantList values() const { return _values; }
    void setValues(const QVariantList& values);
    QVariant current() const { return _current; }
    void setCurrent(const QVariant& current);
    int index() const { return _index; }

Q_SIGNALS:
    void valuesChanged();
    void currentChanged();
    void indexChanged();

private:
    void update();

    QVariantList _values;
    QVariant _current;
    int _index = -1;
};

}  // namespace corvane::widgets
