#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QVariantList>

namespace corvane::widgets {

/// Where `PlaybackTrack` draws its progress, frame markers and playhead, for the times and the
/// width it has; x positions in logical pixels from the track's left edge.
class PlaybackTrackLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int elapsedMs READ elapsedMs WRITE setElapsedMs NOTIFY elapsedMsChanged)
    Q_PROPERTY(int totalMs READ totalMs WRITE setTotalMs NOTIFY totalMsChanged)
    /// Each frame's start in milliseconds, as the screens' lists give them.
    Q_PROPERTY(
        QVariantList frameStartsMs READ frameStartsMs WRITE setFrameStartsMs NOTIFY frameStartsMsChanged)
    Q_PROPERTY(qreal width READ width WRITE setWidth NOTIFY widthChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)
    /// The played share, 0 to 1.
    Q_PROPERTY(qreal fraction READ fraction NOTIFY fractionChanged)
    Q_PROPERTY(qreal playheadLeft READ playheadLeft NOTIFY playheadLeftChanged)
    /// The left edge of each frame's marker box.
    Q_PROPERTY(QList<qreal> markerLefts READ markerLefts NOTIFY markerLeftsChanged)

public:
    explicit PlaybackTrackLayout(QObject* parent = nullptr);

    int elapsedMs() const { return _elapsedMs; }
    void setElapsedMs(int ms);
    int totalMs() const { return _totalMs; }
    void setTotalMs(int ms);
    QVariantList frameStartsMs() const { return _frameStartsMs; }
    void setFrameStartsMs(const QVariantList& starts);
    qreal width() const { return _width; }
    void setWidth(qreal width);
    bool compact() const { return _compact; }
    void setCompact(bool compact);

    qreal fraction() const { return _fraction; }
    qreal playheadLeft() const { return _playheadLeft; }
    QList<qreal> markerLefts() const { return _markerLefts; }

Q_SIGNALS:
    void elapsedMsChanged();
    void totalMsChanged();
    void frameStartsMsChanged();
    void widthChanged();
    void compactChanged();
    void fractionChanged();
    void playheadLeftChanged();
    void markerLeftsChanged();

private:
    void update();

    int _elapsedMs = 0;
    int _totalMs = 0;
    QVariantList _frameStartsMs;
    qreal _width = 0;
    bool _compact = false;
    qreal _fraction = 0;
    qreal _playheadLeft = 0;
    QList<qreal> _markerLefts;
};

}  // namespace corvane::widgets
