#pragma once

// The swatch tick's ink for QML: the kit palette's own rule, not the theme's ink on fills.
#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>

namespace corvane::teams {

class KitSwatchInk : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    /// Near-black on light swatches, white on the others.
    Q_INVOKABLE QColor on(const QColor& swatch) const;
};

}  // namespace corvane::teams
