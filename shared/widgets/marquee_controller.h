#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "shared/widgets/kit_values.h"

namespace corvane::widgets {

/// The scrolling title's state for `MarqueeText`: from the room it has, the text's width, the
/// animations switch and the cycle's animation value, how it shows (`mode`: "ellipsis", "plain" or
/// "scrolling"), its `timing` and how far the text has slid (`offset`, 0 unless scrolling).
class MarqueeController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// Negative: the width is not bounded.
    Q_PROPERTY(qreal availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY availableWidthChanged)
    Q_PROPERTY(qreal textWidth READ textWidth WRITE setTextWidth NOTIFY textWidthChanged)
    Q_PROPERTY(bool animationsEnabled READ animationsEnabled WRITE setAnimationsEnabled NOTIFY
                   animationsEnabledChanged)
    /// The cycle's animation value, 0 to 1.
    Q_PROPERTY(qreal value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(corvane::widgets::MarqueeTimingValue timing READ timing NOTIFY timingChanged)
    Q_PROPERTY(qreal offset READ offset NOTIFY offsetChanged)

public:
    explicit MarqueeController(QObject* parent = nullptr);

    qreal availableWidth() const { return _availableWidth; }
    void setAvailableWidth(qreal width);
    qreal textWidth() const { return _textWidth; }
    void setTextWidth(qreal width);
    bool animationsEnabled() const { return _animationsEnabled; }
    void setAnimationsEnabled(bool enabled);
    qreal value() const { return _value; }
    void setValue(qreal value);

    QString mode() const { return _mode; }
    MarqueeTimingValue timing() const { return _timing; }
    qreal offset() const { return _offset; }

Q_SIGNALS:
    void availableWidthChanged();
    void textWidthChanged();
    void animationsEnabledChanged();
    void valueChanged();
    void modeChanged();
    void timingChanged();
    void offsetChanged();

private:
    void update();

    qreal _availableWidth = -1;
    qreal _textWidth = 0;
    bool _animationsEnabled = true;
    qreal _value = 0;
    QString _mode;
    MarqueeTimingValue _timing;
    qreal _offset = 0;
};

}  // namespace corvane::widgets
