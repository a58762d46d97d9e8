/*
 * Works out how large a player marker is drawn from the pixels per metre that a projection shows.
 * PitchScale measures that scale at one point or as a median over the view. PlayerJerseyExtents
 * takes the median once at construction, and its at method combines it with a local measurement,
 * depending on whether the view is a camera view. Missing measurements travel as empty optionals
 * until at picks a fallback.
 */
#include "core/mapping/pitch_scale.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/geometry/reals.h"

namespace corvane::mapping {

namespace {

using geometry::clampReal;
using geometry::Point2;

constexpr double kFallbackPixelsPerMetre = 10.0;
constexpr double kJerseyHeightRatio = 0.53;
// The exponent applied to local / median in damped: 0 would give every marker the median scale, 1
// the full perspective.
constexpr double kDamping = 0.32;
constexpr int kScaleGridSteps = 8;

// Pixels per metre of the pitch as one projection shows it in a view of the given size.
class PitchScale {
public:
    PitchScale(const FieldProjection& projection, bool cameraView, double viewHeightPx, double viewWidthPx,
               double lengthM, double widthM)
        : _projection(projection)
        , _camera(dynamic_cast<const CameraProjection*>(&projection))
        , _cameraView(cameraView)
        , _viewHeightPx(viewHeightPx)
        , _viewWidthPx(viewWidthPx)
        , _lengthM(lengthM)
        , _widthM(widthM) {}

    // The pixel length of the projected segment over its length in metres; nothing for segments
    // under a metre, ends that do not project well inside the view, or under a pixel.
    std::optional<double> edgeScale(Point2 a, Point2 b) const {
        // Canonical x runs across the pitch width and y along its length. On a 68 m wide pitch,
        // (0, 0) to (1, 0) is 68 m; if it covers half of a 1360 pixel wide view, the scale is 680
        // / 68 = 10.
        const double metres = std::hypot((b.x - a.x) * _widthM, (b.y - a.y) * _lengthM);
        if (!(metres >= 1)) {
            return std::nullopt;
        }
        const std::optional<Point2> va = _projection.toView(a);
        const std::optional<Point2> vb = _projection.toView(b);
        // View coordinates are fractions of the view, so an end may lie up to a fifth of the view
        // outside it. Points further out are not used as measurements.
        const auto near = [](Point2 v) { return v.x > -0.2 && v.x < 1.2 && v.y > -0.2 && v.y < 1.2; };
        if (!va || !vb || !near(*va) || !near(*vb)) {
            return std::nullopt;
        }
        const double pixels = std::hypot((vb->x - va->x) * _viewWidthPx, (vb->y - va->y) * _viewHeightPx);
        if (!std::isfinite(pixels) || !(pixels >= 1)) {
            return std::nullopt;
        }
        return pixels / metres;
    }

    // The mean of the scales of 4 m segments across and along the pitch centred on the point.
    std::optional<double> groundScale(Point2 p) const {
        // Two metres to each side as canonical fractions, 2 / 68 = 0.029 on a 68 m width. At the
        // pitch edge the clamp leaves a 2 m segment, still above the one metre minimum of
        // edgeScale.
        const double dx = 2 / _widthM;
        const double dy = 2 / _lengthM;
        const std::optional<double> across =
            edgeScale({clampReal(p.x - dx, 0, 1), p.y}, {clampReal(p.x + dx, 0, 1), p.y});
        const std::optional<double> along =
            edgeScale({p.x, clampReal(p.y - dy, 0, 1)}, {p.x, clampReal(p.y + dy, 0, 1)});
        if (across && along) {
            return (*across + *along) / 2;
        }
        return across ? across : along;
    }

    // The view height over the height of the view frustum at the point's depth.
    std::optional<double> billboardScale(Point2 p) const {
        if (_camera == nullptr) {
            return std::nullopt;
        }
        const std::optional<double> depth = _camera->distanceToViewer(p);
        if (!depth || !(*depth >= 0.001)) {
            return std::nullopt;
        }
        // Dividing by 360 rather than 180 turns the full vertical angle into half of it in
        // radians. At 60 degrees and a depth of 20 the frustum is 20 · 2 · tan 30° = 23.1 high, so
        // an 800 pixel view gives about 34.6 pixels per metre.
        const double visibleHeight =
            *depth * 2 * std::tan(_camera->camera().state().fovYDeg * std::numbers::pi / 360);
        if (!(visibleHeight >= 1e-6)) {
            return std::nullopt;
        }
        return _viewHeightPx / visibleHeight;
    }

    std::optional<double> scaleAt(Point2 p) const {
        if (_cameraView) {
            if (const std::optional<double> billboard = billboardScale(p)) {
                return billboard;
            }
        }
        return groundScale(p);
    }

    // The median over the photo's polygon edges and the visible points of a 9 × 9 grid.
    std::optional<double> overall() const {
        std::vector<double> samples;
        // Coverage edges count only in a photo view; in a camera view the grid alone supplies the
        // samples.
        if (!_cameraView) {
            const std::vector<Point2> polygon = _projection.coveragePolygon();
            if (polygon.size() >= 2) {
                for (std::size_t i = 0; i < polygon.size(); ++i) {
                    if (const auto s = edgeScale(polygon[i], polygon[(i + 1) % polygon.size()])) {
                        samples.push_back(*s);
                    }
                }
            }
        }
        for (int i = 0; i <= kScaleGridSteps; ++i) {
            for (int j = 0; j <= kScaleGridSteps; ++j) {
                const Point2 p{static_cast<double>(i) / kScaleGridSteps, static_cast<double>(j) / kScaleGridSteps};
                if (!_projection.isVisible(p)) {
                    continue;
                }
                if (const std::optional<double> s = scaleAt(p)) {
                    samples.push_back(*s);
                }
            }
        }
        return medianOf(std::move(samples));
    }

private:
    const FieldProjection& _projection;
    const CameraProjection* _camera;
    bool _cameraView;
    double _viewHeightPx;
    double _viewWidthPx;
    double _lengthM;
    double _widthM;
};

double damped(std::optional<double> overall, double local) {
    // The power below needs a positive ratio, so without a positive median and local scale the
    // local value is returned undamped.
    if (!overall || !(*overall > 0) || !(local > 0)) {
        return local;
    }
    // With a median of 10, a local scale of 40 gives 10 · 4^0.32, about 15.6, and a local scale of
    // 2.5 about 6.4.
    return *overall * std::pow(local / *overall, kDamping);
}

}  // namespace

std::optional<double> medianOf(std::vector<double> values) {
    if (values.empty()) {
        return std::nullopt;
    }
    // Sorting needs values without NaN, which has no place in the order. The list is the
    // function's own copy; 3, 1, 2, 10 gives (2 + 3) / 2 = 2.5.
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    return (values[middle - 1] + values[middle]) / 2;
}

// The median is fixed here, whereas at reads the projection again on each call. After a change of
// projection or view size a new object is needed, and the projection must outlive this one.
PlayerJerseyExtents::PlayerJerseyExtents(bool cameraView, const FieldProjection& projection, double viewHeightPx,
                                         double viewWidthPx, double pitchLengthM, double playerHeightM,
                                         double pitchWidthM)
    : _projection(&projection)
    , _cameraView(cameraView)
    , _viewHeightPx(viewHeightPx)
    , _viewWidthPx(viewWidthPx)
    , _pitchLengthM(pitchLengthM)
    , _playerHeightM(playerHeightM)
    , _pitchWidthM(pitchWidthM)
    , _overall(PitchScale(projection, cameraView, viewHeightPx, viewWidthPx, pitchLengthM, pitchWidthM).overall()) {}

double PlayerJerseyExtents::at(Point2 canonical) const {
    const PitchScale scale(*_projection, _cameraView, _viewHeightPx, _viewWidthPx, _pitchLengthM, _pitchWidthM);
    double pixelsPerMetre = kFallbackPixelsPerMetre;
    if (_cameraView) {
        // A point that cannot be measured takes the median as its local scale; the ratio is then 1
        // and damping changes nothing.
        const double local = scale.scaleAt(canonical).value_or(_overall.value_or(kFallbackPixelsPerMetre));
        pixelsPerMetre = damped(_overall, local);
    } else if (_overall) {
        // In a photo view the point itself matters only when no median could be found.
        pixelsPerMetre = *_overall;
    } else if (const std::optional<double> local = scale.scaleAt(canonical)) {
        pixelsPerMetre = *local;
    }
    // At 10 pixels per metre a 1.8 m player gives 18 / 0.53, about 34 pixels.
    return pixelsPerMetre * _playerHeightM / kJerseyHeightRatio;
}

double playerJerseyExtent(Point2 canonical, bool cameraView, const FieldProjection& projection, double viewHeightPx,
                          double viewWidthPx, double pitchLengthM, double playerHeightM, double pitchWidthM) {
    return PlayerJerseyExtents(cameraView, projection, viewHeightPx, viewWidthPx, pitchLengthM, playerHeightM,
                               pitchWidthM)
        .at(canonical);
}

}  // namespace corvane::mapping
