/*
 * Passes pointer positions and track sizes from QML to a `SeekGesture` and turns its callbacks
 * into signals.
 */
#include "shared/widgets/playback_seek.h"

namespace corvane::widgets {

PlaybackSeek::PlaybackSeek(QObject* parent) : QObject(parent) {
    _gesture.onScrub = [this](std::int64_t ms) { Q_EMIT scrub(ms); };
    _gesture.onSeek = [this](std::int64_t ms) { Q_EMIT seek(ms); };
}

void PlaybackSeek::setWidth(qreal width) {
    if (width != _gesture.width) {
        _gesture.width = width;
        Q_EMIT changed();
    }
}

void PlaybackSeek::setTotalMs(qint64 totalMs) {
    if (totalMs != _gesture.totalMs) {
        _gesture.totalMs = totalMs;
        Q_EMIT changed();
    }
}

void PlaybackSeek::pressed(qreal x) {
    // The gesture emits `seek` from inside this call, so `seek` arrives before `changed`, with
    // `lastX` already updated.
    _gesture.pressed(x);
    Q_EMIT changed();
}

void PlaybackSeek::dragStarted(qreal x) {
    _gesture.dragStarted(x);
    Q_EMIT changed();
}

void PlaybackSeek::dragMoved(qreal x) {
    _gesture.dragMoved(x);
    Q_EMIT changed();
}

void PlaybackSeek::dragEnded() {
    // The last position stays as it was, so `changed` is not needed.
    _gesture.dragEnded();
}

}  // namespace corvane::widgets

#include "moc_playback_seek.cpp"
