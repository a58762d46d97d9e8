/*
 * Derives what a scrolling title shows from four inputs: room, text width, the animations switch
 * and the cycle's animation value. Each setter ignores an unchanged value, else stores it, signals
 * it and runs `update()`, which recomputes mode, timing and offset together and signals just those
 * that differ.
 */
#include "shared/widgets/marquee_controller.h"

#include "shared/widgets/kit_metrics.h"

namespace corvane::widgets {

namespace {

QString marqueeModeName(MarqueeMode mode) {
    switch (mode) {
        case MarqueeMode::plain:
            return QStringLiteral("plain");
        case MarqueeMode::scrolling:
            return QStringLiteral("scrolling");
        case MarqueeMode::ellipsis:
            break;
    }
    return QStringLiteral("ellipsis");
}

}  // namespace

MarqueeController::MarqueeController(QObject* parent) : QObject(parent) {
    // Gives `mode` one of the three names before any property is set; until then it is an empty
    // string.
    update();
}

void MarqueeController::setAvailableWidth(qreal width) {
    if (width == _availableWidth) {
        return;
    }
    _availableWidth = width;
    Q_EMIT availableWidthChanged();
    update();
}

void MarqueeController::setTextWidth(qreal width) {
    if (width == _textWidth) {
        return;
    }
    _textWidth = width;
    Q_EMIT textWidthChanged();
    update();
}

void MarqueeController::setAnimationsEnabled(bool enabled) {
    if (enabled == _animationsEnabled) {
        return;
    }
    _animationsEnabled = enabled;
    Q_EMIT animationsEnabledChanged();
    update();
}

void MarqueeController::setValue(qreal value) {
    if (value == _value) {
        return;
    }
    _value = value;
    Q_EMIT valueChanged();
    update();
}

void MarqueeController::update() {
    const MarqueeTiming timing = MarqueeTiming::forTextWidth(_textWidth);
    const QString mode =
        marqueeModeName(marqueeModeFor(unboundedIfNegative(_availableWidth), _textWidth, _animationsEnabled));
    // Outside scrolling the animation value is ignored, so a title that stops scrolling in
    // mid-slide returns to offset 0.
    const qreal offset = mode == QLatin1String("scrolling") ? timing.offsetAt(_value) : 0;
    // The mode is announced first: a handler of `modeChanged` still reads the former timing and
    // offset.
    if (mode != _mode) {
        _mode = mode;
        Q_EMIT modeChanged();
    }
    if (const MarqueeTimingValue value = MarqueeTimingValue::of(timing); !(value == _timing)) {
        _timing = value;
        Q_EMIT timingChanged();
    }
    if (offset != _offset) {
        _offset = offset;
        Q_EMIT offsetChanged();
    }
}

}  // namespace corvane::widgets

#include "moc_marquee_controller.cpp"
