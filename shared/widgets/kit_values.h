#pragma once

// The kit's value groups as QML sees them: typed, so that a component's bindings read named
// properties of a known type rather than keys of a map.
#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "shared/widgets/kit_metrics.h"
#include "shared/widgets/marquee.h"

namespace corvane::widgets {

/// Padding on the four sides, in logical pixels.
class KitInsetsValue {
    Q_GADGET
    QML_VALUE_TYPE(kitInsets)
    Q_PROPERTY(qreal left MEMBER left)
    Q_PROPERTY(qreal top MEMBER top)
    Q_PROPERTY(qreal right MEMBER right)
    Q_PROPERTY(qreal bottom MEMBER bottom)

public:
    qreal left = 0;
    qreal top = 0;
    qreal right = 0;
    qreal bottom = 0;

    static KitInsetsValue of(const Insets& insets) {
        return {insets.left, insets.top, insets.right, insets.bottom};
    }
    bool operator==(const KitInsetsValue&) const = default;
};

/// The nine-patch picture of a box shadow: its `source`, the `border` that stays unstretched and the
/// `extent` by which the picture reaches past the box on every side, in logical pixels.
class KitShadowValue {
    Q_GADGET
    QML_VALUE_TYPE(kitShadow)
    Q_PROPERTY(QString source MEMBER source)
    Q_PROPERTY(int border MEMBER border)
    Q_PROPERTY(int extent MEMBER extent)

public:
    QString source;
    int border = 0;
    int extent = 0;

    bool operator==(const KitShadowValue&) const = default;
};

/// The scrolling title's cycle: the `distance` it slides in logical pixels, the slide's and the
/// whole cycle's length in milliseconds.
class MarqueeTimingValue {
    Q_GADGET
    QML_VALUE_TYPE(marqueeTiming)
    Q_PROPERTY(qreal distance MEMBER distance)
    Q_PROPERTY(int slideMs MEMBER slideMs)
    Q_PROPERTY(int cycleMs MEMBER cycleMs)

public:
    qreal distance = 0;
    // A cycle lasts at most about half a minute.
    int slideMs = 0;
    int cycleMs = 0;

    static MarqueeTimingValue of(const MarqueeTiming& timing) {
        return {timing.distance, static_cast<int>(timing.slideMs), static_cast<int>(timing.cycleMs)};
    }
    bool operator==(const MarqueeTimingValue&) const = default;
};

/// A row surface's corner `radius` and `borderWidth`, in logical pixels.
class RowShapeValue {
    Q_GADGET
    QML_VALUE_TYPE(rowShape)
    Q_PROPERTY(qreal radius MEMBER radius)
    Q_PROPERTY(qreal borderWidth MEMBER borderWidth)

public:
    qreal radius = 0;
    qreal borderWidth = 0;

    static RowShapeValue of(const RowShape& shape) { return {shape.radius, shape.borderWidth}; }
    bool operator==(const RowShapeValue&) const = default;
};

}  // namespace corvane::widgets
