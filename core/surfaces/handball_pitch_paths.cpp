/*
 * Builds handball's curves, dashed lines and side line marks, and takes the goal from the futsal
 * functions. `goalCurve` gives a line at a chosen distance around the posts as one continuous
 * polyline, and `dashed` can cut any polyline into strokes measured along its length. Both are
 * independent of each other and of earlier calls.
 */
#include "core/surfaces/handball_pitch_paths.h"

#include <cmath>

#include "core/surfaces/futsal_pitch_paths.h"
#include "core/surfaces/internal/shapes.h"

namespace corvane::surfaces {
namespace {

using internal::intoPitch;
using internal::kHalfTurn;
using internal::kTurn;

constexpr double kHandballLength = 40.0;
constexpr double kDashMeters = 0.15;
constexpr double kDashTolerance = 1e-9;

// A sweep brought into (-half turn, half turn] by whole turns.
double shortestSweep(double sweep) {
    while (sweep > kHalfTurn) {
        sweep -= kTurn;
    }
    while (sweep <= -kHalfTurn) {
        sweep += kTurn;
    }
    return sweep;
}

double distance(PitchPoint p, PitchPoint q) {
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    const double dz = q.z - p.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

}  // namespace

PitchPolyline HandballPitchPaths::throwOffCircle() {
    return FutsalPitchPaths::detail::arc({10.0, 20.0, 0.0}, 2.0, 0.0, kTurn);
}

PitchPolyline HandballPitchPaths::detail::goalCurve(int end, double radius) {
    const double g = internal::endLineY(end, kHandballLength);
    const double s = intoPitch(end);
    double leftStart = kHalfTurn;
    double rightStart = 0.0;
    // Beyond 8.5 m the circles around the posts reach the side lines, where the curve starts.
    if (radius > 8.500000001) {
        // The post at 8.5 is that far from the side line x = 0, and 72.25 is 8.5 squared. For
        // radius 9 the curve starts at √8.75, about 2.96 m, in front of the goal line.
        const double c = s * std::sqrt(radius * radius - 72.25);
        leftStart = std::atan2(c, -8.5);
        rightStart = std::atan2(c, 8.5);
    }
    const double into = s * internal::kQuarterTurn;
    PitchPolyline points =
        FutsalPitchPaths::detail::arc({8.5, g, 0.0}, radius, leftStart, shortestSweep(into - leftStart));
    const PitchPolyline right =
        FutsalPitchPaths::detail::arc({11.5, g, 0.0}, radius, rightStart, shortestSweep(into - rightStart));
    // Reversed so that the inner ends of the two arcs meet and the curve runs from left to right.
    points.insert(points.end(), right.rbegin(), right.rend());
    return points;
}

// Walks the line with a pen that alternates between 0.15 m down and 0.15 m up. Pen state and
// remaining stroke carry over from vertex to vertex, so the pattern does not restart at corners
// and a dash may bend. A straight 0.4 m line gives dashes at 0 to 0.15 and 0.30 to 0.40. Heights
// are flattened to 0, and a single point gives no dashes.
std::vector<PitchPolyline> HandballPitchPaths::detail::dashed(const PitchPolyline& polyline) {
    std::vector<PitchPolyline> dashes;
    if (polyline.empty()) {
        return dashes;
    }
    bool penDown = true;
    double restOfStroke = kDashMeters;
    PitchPolyline dash{{polyline.front().x, polyline.front().y, 0.0}};
    for (std::size_t i = 0; i + 1 < polyline.size(); ++i) {
        const PitchPoint q{polyline[i + 1].x, polyline[i + 1].y, 0.0};
        PitchPoint position{polyline[i].x, polyline[i].y, 0.0};
        double restOfSegment = distance(position, q);
        // The tolerance absorbs rounding left by the subtractions, which could otherwise produce
        // minute extra strokes. Repeated vertices are skipped for the same reason.
        while (restOfSegment > kDashTolerance) {
            const double step = std::min(restOfSegment, restOfStroke);
            if (step >= restOfSegment) {
                // Land on the vertex itself, so that the dash follows the corner exactly.
                position = q;
            } else {
                // The fraction is of what remains, not of the whole segment, because `position`
                // has already moved.
                const double f = step / restOfSegment;
                position = {position.x + (q.x - position.x) * f, position.y + (q.y - position.y) * f, 0.0};
            }
            if (penDown) {
                dash.push_back(position);
            }
            restOfSegment -= step;
            restOfStroke -= step;
            if (restOfStroke <= kDashTolerance) {
                if (penDown && dash.size() >= 2) {
                    dashes.push_back(std::move(dash));
                }
                // After the move the vector's content is unspecified, so clearing it is what makes
                // it usable for the next dash.
                dash.clear();
                penDown = !penDown;
                if (penDown) {
                    dash.push_back(position);
                }
                restOfStroke = kDashMeters;
            }
        }
    }
    // Emits a last dash cut short by the end of the line. The size test drops a pen that came down
    // exactly at the end and drew nothing.
    if (penDown && dash.size() >= 2) {
        dashes.push_back(std::move(dash));
    }
    return dashes;
}

std::vector<PitchPolyline> HandballPitchPaths::substitutionMarks() {
    std::vector<PitchPolyline> marks;
    // Both values are 4.5 m from the halfway line at y 20. Each mark straddles its side line by
    // 0.15 m.
    for (const double y : {15.5, 24.5}) {
        for (const double x : {0.0, 20.0}) {
            marks.push_back({{x - 0.15, y, 0.0}, {x + 0.15, y, 0.0}});
        }
    }
    return marks;
}

std::vector<PitchPolyline> HandballPitchPaths::goalNetMesh(int end, double cell) {
    return FutsalPitchPaths::goalNetMesh(end, cell);
}

std::vector<PitchPolyline> HandballPitchPaths::goalFrameFaces(int end) {
    return FutsalPitchPaths::goalFrameFaces(end);
}

}  // namespace corvane::surfaces
