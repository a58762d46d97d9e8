/*
 * Builds the solid shapes a ball can meet for a sport's goals, and answers for each shape how far
 * a point is from it and in which direction. `forSport` picks the source of the geometry by the
 * sport's id: faces grouped into boxes, or frame segments turned into capsules, with ring and
 * backboard added for basketball. The `nearest` methods return a distance and a unit direction
 * that leads away from the shape.
 */
#include "features/tactics/domain/simulation/ball_obstacles.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/surfaces/basketball_pitch_paths.h"
#include "core/surfaces/futsal_pitch_paths.h"
#include "core/surfaces/handball_pitch_paths.h"
#include "core/surfaces/rugby_pitch_paths.h"
#include "core/surfaces/sport_profile_surface.h"

namespace corvane::tactics {

namespace {

Vec3 vec(geometry::PitchPoint p) {
    return {p.x, p.y, p.z};
}

}  // namespace

std::pair<double, Vec3> CapsuleObstacle::nearest(Vec3 point) const {
    const Vec3 d = b - a;
    const double lengthSquared = dot(d, d);
    // Projects the point onto the segment and clamps to its ends. For a = (0, 0, 0), b = (0, 0, 2)
    // and point (1, 0, 3), 6 / 4 = 1.5 is clamped to 1, so the nearest spot is `b`. A segment of
    // almost no length counts as the point `a`, which avoids dividing by zero.
    const double t = lengthSquared >= 1e-12 ? std::clamp(dot(point - a, d) / lengthSquared, 0.0, 1.0) : 0.0;
    const Vec3 gap = point - (a + d * t);
    const double distance = gap.length();
    // The distance is to the capsule's axis, with no radius taken off. A point on the axis has no
    // direction of its own, so straight up is returned.
    return {distance, distance >= 1e-9 ? gap * (1.0 / distance) : Vec3{0.0, 0.0, 1.0}};
}

std::pair<double, Vec3> SlabObstacle::nearest(Vec3 point) const {
    const Vec3 r = point - origin;
    // The face spans `origin` + `u` * s + `v` * t with s and t from 0 to 1. Projecting on each
    // edge separately needs `u` and `v` to be at right angles and of non-zero length.
    const double s = std::clamp(dot(r, u) / dot(u, u), 0.0, 1.0);
    const double t = std::clamp(dot(r, v) / dot(v, v), 0.0, 1.0);
    const Vec3 gap = point - (origin + u * s + v * t);
    const double distance = gap.length();
    // A clamped s or t means the nearest spot is on an edge or corner, where the direction points
    // from there to the point. Over the inside of the face it is the face normal, turned to the
    // point's side.
    const bool onBorder = !(s > 0.0 && s < 1.0) || !(t > 0.0 && t < 1.0);
    if (onBorder && distance >= 1e-9) {
        return {distance, gap * (1.0 / distance)};
    }
    return {distance, dot(gap, normal) >= 0.0 ? normal : -normal};
}

std::pair<double, Vec3> BoxObstacle::nearest(Vec3 point) const {
    const Vec3 clamped{std::clamp(point.x, min.x, max.x), std::clamp(point.y, min.y, max.y),
                       std::clamp(point.z, min.z, max.z)};
    const Vec3 gap = point - clamped;
    const double distance = gap.length();
    if (distance > 1e-9) {
        return {distance, gap * (1.0 / distance)};
    }
    // Inside the box or on its surface there is no gap to follow, so the nearest face gives the
    // direction. In a box from 0 to 2 on each axis, point (1.8, 1, 1) is 0.2 from the +x face and
    // leaves that way. On a tie the earlier face in the list wins.
    const std::array<std::pair<double, Vec3>, 6> faces{{
        {point.x - min.x, {-1, 0, 0}},
        {max.x - point.x, {1, 0, 0}},
        {point.y - min.y, {0, -1, 0}},
        {max.y - point.y, {0, 1, 0}},
        {point.z - min.z, {0, 0, -1}},
        {max.z - point.z, {0, 0, 1}},
    }};
    std::size_t best = 0;
    for (std::size_t i = 1; i < faces.size(); ++i) {
        if (faces[i].first < faces[best].first) {
            best = i;
        }
    }
    return {0.0, faces[best].second};
}

namespace BallObstacles {

std::vector<BallObstaclePtr> goalFrameCapsules(int end, const std::vector<geometry::PitchSegment>& frame) {
    std::vector<BallObstaclePtr> capsules;
    if (frame.empty()) {
        return capsules;
    }
    double sumX = 0.0;
    for (const geometry::PitchSegment& segment : frame) {
        sumX += segment.a.x + segment.b.x;
    }
    // Each segment adds two ends, hence twice the count. Posts at x = 10 and 17 with a crossbar
    // between them sum to 81, and 81 / 6 = 13.5.
    const double meanX = sumX / static_cast<double>(2 * frame.size());
    for (std::size_t j = 0; j < frame.size(); ++j) {
        Vec3 a = vec(frame[j].a);
        Vec3 b = vec(frame[j].b);
        const bool upright = std::fabs(a.z - b.z) >= 1e-6;
        // Posts move 0.06 away from the middle, so with a mean of 13.5 those at 10 and 17 go to
        // 9.94 and 17.06. Level bars above the ground move up by the same amount; bars on the
        // ground and uprights that lean in x stay in place.
        if (upright && std::fabs(a.x - b.x) < 1e-6) {
            const double shift = a.x >= meanX ? 0.06 : -0.06;
            a.x += shift;
            b.x += shift;
        } else if (!upright && a.z > 0.0) {
            a.z += 0.06;
            b.z += 0.06;
        }
        capsules.push_back(std::make_shared<CapsuleObstacle>(
            "goal" + std::to_string(end) + "-bar" + std::to_string(j), 0.72, a, b, 0.06));
    }
    return capsules;
}

std::vector<BallObstaclePtr> goalFaceBoxes(int end, const std::vector<std::vector<geometry::PitchPoint>>& faces) {
    std::vector<BallObstaclePtr> boxes;
    // Every six faces make one solid, replaced by the axis-aligned box around all their points.
    // Twelve faces give solid0 and solid1, and a shorter last group still gets a box.
    for (std::size_t first = 0, k = 0; first < faces.size(); first += 6, ++k) {
        // Starting from opposite infinities lets the first point set both corners.
        Vec3 low{INFINITY, INFINITY, INFINITY};
        Vec3 high{-INFINITY, -INFINITY, -INFINITY};
        for (std::size_t f = first; f < std::min(first + 6, faces.size()); ++f) {
            for (const geometry::PitchPoint& p : faces[f]) {
                low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            }
        }
        boxes.push_back(std::make_shared<BoxObstacle>(
            "goal" + std::to_string(end) + "-solid" + std::to_string(k), 0.72, low, high));
    }
    return boxes;
}

std::vector<BallObstaclePtr> forSport(const sports::SportProfile& profile) {
    using namespace surfaces;
    const std::string& sport = profile.id();
    std::vector<BallObstaclePtr> obstacles;
    const auto append = [&obstacles](std::vector<BallObstaclePtr> more) {
        obstacles.insert(obstacles.end(), more.begin(), more.end());
    };
    if (sport == "futsal" || sport == "handball" || sport == "rugby") {
        for (int end = 0; end < 2; ++end) {
            std::vector<PitchPolyline> faces = sport == "futsal"     ? FutsalPitchPaths::goalFrameFaces(end)
                                               : sport == "handball" ? HandballPitchPaths::goalFrameFaces(end)
                                                                     : RugbyPitchPaths::goalFrameFaces(end);
            if (sport == "rugby") {
                const std::vector<PitchPolyline> pads = RugbyPitchPaths::goalPaddingFaces(end);
                // The pads join the frame's faces in one list that is then cut into sixes, so the
                // frame's count must be a multiple of six for a pad to start its own box.
                faces.insert(faces.end(), pads.begin(), pads.end());
            }
            append(goalFaceBoxes(end, faces));
        }
    } else {
        for (const GoalStructure& goal : sports::SportProfileAdvanced::surface(profile).goals) {
            append(goalFrameCapsules(goal.end, goal.frame));
        }
    }
    if (sport == "basketball") {
        for (int end = 0; end < 2; ++end) {
            const PitchPolyline ring = BasketballPitchPaths::ring(end);
            // Joins neighbouring points, so n points give n - 1 capsules. Writing the test as `j +
            // 1` keeps an empty ring from wrapping the unsigned size.
            for (std::size_t j = 0; j + 1 < ring.size(); ++j) {
                obstacles.push_back(std::make_shared<CapsuleObstacle>(
                    "ring" + std::to_string(end) + "-" + std::to_string(j), 0.5, vec(ring[j]), vec(ring[j + 1]),
                    0.009));
            }
            const PitchPolyline board = BasketballPitchPaths::backboardFace(end);
            // Corner 0 is the origin and its neighbours 1 and 3 give the two edges, so the face
            // needs at least four points in order around it. The normal points along y towards the
            // other end.
            const Vec3 c0 = vec(board[0]);
            obstacles.push_back(std::make_shared<SlabObstacle>("backboard" + std::to_string(end), 0.6, c0,
                                                               vec(board[1]) - c0, vec(board[3]) - c0,
                                                               Vec3{0.0, end == 0 ? 1.0 : -1.0, 0.0}));
        }
    }
    return obstacles;
}

std::vector<Vec3> goalCentres(const sports::SportProfile& profile) {
    if (profile.id() == "basketball") {
        return {ringCentre(0), ringCentre(1)};
    }
    std::vector<Vec3> centres;
    for (const surfaces::GoalStructure& goal : sports::SportProfileAdvanced::surface(profile).goals) {
        // An empty frame would divide by zero below. Skipping it shortens the list, so a position
        // in the result is not necessarily the goal's end.
        if (goal.frame.empty()) {
            continue;
        }
        Vec3 sum;
        for (const geometry::PitchSegment& segment : goal.frame) {
            sum = sum + vec(segment.a) + vec(segment.b);
        }
        const double count = static_cast<double>(2 * goal.frame.size());
        centres.push_back({sum.x / count, sum.y / count, sum.z / count});
    }
    return centres;
}

Vec3 ringCentre(int end) {
    // Any end other than 0 gives the second ring. The two mirror each other about y = 14, as 1.575
    // + 26.425 = 28.
    return end == 0 ? Vec3{7.5, 1.575, 3.05} : Vec3{7.5, 26.425, 3.05};
}

double ballRadiusM(const sports::SportProfile& profile) {
    return profile.ball().radiusM();
}

}  // namespace BallObstacles

}  // namespace corvane::tactics
