#pragma once

// Where the playback track draws its progress, markers and playhead, and which times its seek
// surface reports for pointer positions.
#include <cstdint>
#include <functional>
#include <vector>

namespace corvane::widgets {

namespace PlaybackTrackGeometry {
/// clamp(elapsed / total, 0, 1); 0 when nothing can be played.
double fraction(std::int64_t elapsedMs, std::int64_t totalMs);
/// The time under `x` on a surface `width` wide: round(clamp(x / width, 0, 1) × m), m the total
/// when positive, else 1; 0 on a surface without width.
std::int64_t msAt(double x, double width, std::int64_t totalMs);
/// The relative position of frame `index` of `starts`: spread evenly when the frames have no
/// durations (total below 1), else its start over the total, clamped.
double markerPosition(std::size_t index, const std::vector<std::int64_t>& starts, std::int64_t totalMs);
/// The marker's centre on a track `width` wide: 18 in from both ends with two or more frames,
/// the middle for one.
double markerCentre(double t, std::size_t frameCount, double width);
/// The marker box's left edge: the centre minus 16 (14 when compact).
double markerLeft(double centre, bool compact);
/// The playhead's left edge: width × fraction − 5.
double playheadLeft(double width, double fraction);
}  // namespace PlaybackTrackGeometry

/// The seek surface's gestures: a press seeks at once, a horizontal drag scrubs on its start and on
/// every move and seeks once at its end, at the last position seen.
class SeekGesture {
public:
    std::function<void(std::int64_t)> onScrub;
    std::function<void(std::int64_t)> onSeek;

    double width = 0;
    std::int64_t totalMs = 0;

    void pressed(double x);
    void dragStarted(double x);
    void dragMoved(double x);
    void dragEnded();
    double lastX() const { return _lastX; }

private:
    void scrubAt(double x);
    double _lastX = 0;
};

}  // namespace corvane::widgets
