#include "shared/widgets/playback_seek.h"

namespace corvane::widgets {

PlaybackSeek::PlaybackSeek(QObject* parent) : QObject(parent) {
    _gesture.onScrub = [this](std::int64_t ms) { emit scrub(ms); };
    _gesture.onSeek = [this](std::int64_t ms) { emit seek(ms); };
}

void PlaybackSeek::setWidth(qreal width) {
    if (width != _gesture.width) {
        _gesture.width = width;
        emit changed();
    }
}

void PlaybackSeek::setTotalMs(qint64 totalMs) {
    if (totalMs != _gesture.totalMs) {
        _gesture.totalMs = totalMs;
        emit changed();
    }
}

void PlaybackSeek::pressed(qreal x) {
    _gesture.pressed(x);
    emit changed();
}

void PlaybackSeek::dragStarted(qreal x) {
    _gesture.dragStarted(x);
    emit changed();
}

void PlaybackSeek::dragMoved(qreal x) {
    _gesture.dragMoved(x);
    emit changed();
}

void PlaybackSeek::dragEnded() {
    _gesture.dragEnded();
}

}  // namespace corvane::widgets
