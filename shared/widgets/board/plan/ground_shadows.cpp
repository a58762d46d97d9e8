/*
 * Computes shadow outlines and direction chevrons in metres on the ground and then projects them
 * point by point, so that perspective shapes them like the pitch itself. Each subject goes from
 * canonical position to metres, gets its offset and size from its height, and passes through
 * GroundMapper into pixels. A part with an unmappable point is left out, but the subject still
 * gets its entry in the result.
 */
#include "shared/widgets/board/plan/ground_shadows.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace corvane::board {

namespace {

// Divides metres by the pitch size to get canonical coordinates, so both sizes must be non-zero.
// It holds the projection by reference and must not outlive it.
struct GroundMapper {
    const mapping::FieldProjection& projection;
    double widthM;
    double lengthM;
    double widthPx;
    double heightPx;

    std::optional<geometry::Point2> pixel(double xM, double yM) const {
        const std::optional<geometry::Point2> view = projection.toView({xM / widthM, yM / lengthM});
        if (!view) {
            return std::nullopt;
        }
        return geometry::Point2{view->x * widthPx, view->y * heightPx};
    }
};

}  // namespace

std::vector<GroundShadowShape> groundShadowShapes(const mapping::FieldProjection& projection,
                                                  double pitchWidthM, double pitchLengthM,
                                                  std::span<const GroundSubject> subjects, double widthPx,
                                                  double heightPx) {
    const GroundMapper mapper{projection, pitchWidthM, pitchLengthM, widthPx, heightPx};
    std::vector<GroundShadowShape> shapes;
    shapes.reserve(subjects.size());
    for (const GroundSubject& subject : subjects) {
        GroundShadowShape shape;
        const double e = std::max(subject.heightM, 0.0);
        // A player on the ground gets offset length 0.8 and radius 0.48 m, which puts the centre
        // about 0.31 m towards lower x and 0.22 m towards higher y. At 2 m height the length is
        // 2.8 and the radius 0.62 m.
        const double l = (subject.isObject ? 0.12 : 0.8) + e;
        const double radius = (subject.isObject ? 0.24 : 0.48) + 0.07 * e;
        const double footX = subject.point.x * pitchWidthM;
        const double footY = subject.point.y * pitchLengthM;
        // The light stands high behind the viewer's left shoulder: a higher subject throws its shadow
        // further from its foot.
        const double cx = footX - l * 0.35 / 0.9;
        const double cy = footY + l * 0.25 / 0.9;
        std::vector<geometry::Point2> outline;
        outline.reserve(25);
        for (int j = 0; j <= 24; ++j) {
            const double angle = j * 2.0 * std::numbers::pi / 24.0;
            const auto p = mapper.pixel(cx + radius * std::cos(angle), cy + radius * std::sin(angle));
            if (!p) {
                // One unmapped point discards the whole outline, since a partial ring would close
                // across the gap with a false edge.
                outline.clear();
                break;
            }
            outline.push_back(*p);
        }
        if (!outline.empty()) {
            shape.outline = std::move(outline);
        }
        // Height makes the shadow fainter and softer: at 2 m the alpha falls from 0.26 to about
        // 0.15 and the blur grows from 1 to 1.7 pixels.
        shape.alpha = 0.26 / (1.0 + 0.35 * e);
        shape.sigma = 1.0 + 0.35 * e;
        if (!subject.isObject && subject.showDirection) {
            const double length = subject.directionScale;
            const double heading = subject.headingDeg * std::numbers::pi / 180.0;
            std::array<geometry::Point2, 3> chevron{};
            bool mapped = true;
            // Both arms end at 0.7 of the length, 0.4 rad to either side of the heading: heading 0
            // and length 1 put the tip 1 m from the foot along x. The chevron starts from the
            // foot, not from the shifted shadow centre.
            const std::array<std::pair<double, double>, 3> arms{
                {{heading - 0.4, 0.7 * length}, {heading, length}, {heading + 0.4, 0.7 * length}}};
            for (std::size_t i = 0; i < arms.size() && mapped; ++i) {
                const auto p = mapper.pixel(footX + arms[i].second * std::cos(arms[i].first),
                                            footY + arms[i].second * std::sin(arms[i].first));
                mapped = p.has_value();
                if (p) {
                    chevron[i] = *p;
                }
            }
            if (mapped) {
                shape.chevron = chevron;
                shape.chevronWidth = 1.5 * length;
            }
        }
        // Pushed even when both parts are absent, so index i in the result stays subject i.
        shapes.push_back(std::move(shape));
    }
    return shapes;
}

}  // namespace corvane::board
