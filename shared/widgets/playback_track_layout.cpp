/*
 * Computes the played share, the playhead's edge and the marker edges from the times, frame
 * starts, width and compact flag. A setter that changes its input signals it and then runs
 * `update()`, which works out all outputs through `PlaybackTrackGeometry` and signals the ones
 * that differ.
 */
#include "shared/widgets/playback_track_layout.h"

#include <cstdint>
#include <vector>

#include "shared/widgets/playback_track.h"

namespace corvane::widgets {

PlaybackTrackLayout::PlaybackTrackLayout(QObject* parent) : QObject(parent) {
    update();
}

void PlaybackTrackLayout::setElapsedMs(int ms) {
    if (ms == _elapsedMs) {
        return;
    }
    _elapsedMs = ms;
    Q_EMIT elapsedMsChanged();
    update();
}

void PlaybackTrackLayout::setTotalMs(int ms) {
    if (ms == _totalMs) {
        return;
    }
    _totalMs = ms;
    Q_EMIT totalMsChanged();
    update();
}

void PlaybackTrackLayout::setFrameStartsMs(const QVariantList& starts) {
    // Compares the contents, so a new list with equal starts causes no new layout.
    if (starts == _frameStartsMs) {
        return;
    }
    _frameStartsMs = starts;
    Q_EMIT frameStartsMsChanged();
    update();
}

void PlaybackTrackLayout::setWidth(qreal width) {
    if (width == _width) {
        return;
    }
    _width = width;
    Q_EMIT widthChanged();
    update();
}

void PlaybackTrackLayout::setCompact(bool compact) {
    if (compact == _compact) {
        return;
    }
    _compact = compact;
    Q_EMIT compactChanged();
    update();
}

void PlaybackTrackLayout::update() {
    const qreal fraction = PlaybackTrackGeometry::fraction(_elapsedMs, _totalMs);
    const qreal playheadLeft = PlaybackTrackGeometry::playheadLeft(_width, fraction);
    std::vector<std::int64_t> starts;
    starts.reserve(static_cast<std::size_t>(_frameStartsMs.size()));
    for (const QVariant& start : _frameStartsMs) {
        // An entry that cannot be converted to a number becomes 0, which keeps one marker for each
        // frame.
        starts.push_back(start.toLongLong());
    }
    QList<qreal> markerLefts;
    markerLefts.reserve(_frameStartsMs.size());
    for (std::size_t index = 0; index < starts.size(); ++index) {
        // Share, then centre, then box edge. With several frames, width 236 and total 8000, a
        // start of 2000 gives 0.25, centre 68 and left edge 52, or 54 when compact.
        const double t = PlaybackTrackGeometry::markerPosition(index, starts, _totalMs);
        const double centre = PlaybackTrackGeometry::markerCentre(t, starts.size(), _width);
        markerLefts.push_back(PlaybackTrackGeometry::markerLeft(centre, _compact));
    }
    // Results are all computed before the first signal, but stored one by one: a handler of
    // `fractionChanged` still reads the former playhead and markers.
    if (fraction != _fraction) {
        _fraction = fraction;
        Q_EMIT fractionChanged();
    }
    if (playheadLeft != _playheadLeft) {
        _playheadLeft = playheadLeft;
        Q_EMIT playheadLeftChanged();
    }
    if (markerLefts != _markerLefts) {
        _markerLefts = std::move(markerLefts);
        Q_EMIT markerLeftsChanged();
    }
}

}  // namespace corvane::widgets

#include "moc_playback_track_layout.cpp"
