#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>

#include "shared/widgets/playback_track.h"

namespace corvane::widgets {

/// `SeekGesture` for the track's seek surface in QML: the surface forwards its pointer positions
/// and reports the times through `scrub` and `seek`.
class PlaybackSeek : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY changed)
    Q_PROPERTY(qint64 totalMs READ totalMs WRITE setTotalMs NOTIFY changed)
    Q_PROPERTY(qreal lastX READ lastX NOTIFY changed)

public:
    explicit PlaybackSeek(QObject* parent = nullptr);

    qreal width() const { return _gesture.width; }
    void setWidth(qreal width);
    qint64 totalMs() const { return _gesture.totalMs; }
    void setTotalMs(qint64 totalMs);
    qreal lastX() const { return _gesture.lastX(); }

    Q_INVOKABLE void pressed(qreal x);
    Q_INVOKABLE void dragStarted(qreal x);
    Q_INVOKABLE void dragMoved(qreal x);
    Q_INVOKABLE void dragEnded();

Q_SIGNALS:
    void changed();
    void scrub(qint64 ms);
    void seek(qint64 ms);

private:
    SeekGesture _gesture;
};

}  // namespace corvane::widgets
