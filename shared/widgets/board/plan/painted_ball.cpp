/*
 * Generates pebbles and seams as points on a unit sphere, turns them all through turnBallPoint()
 * and keeps those facing the viewer. Because both patterns share that one rotation, they stay
 * fixed to each other as the ball spins. The results are flat x and y in ball radii, with depth
 * used only to choose and scale.
 */
#include "shared/widgets/board/plan/painted_ball.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace corvane::board {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

double reducedSpin(double spin) {
    if (!std::isfinite(spin)) {
        return 0.0;
    }
    // std::fmod keeps the sign of its input, so -π/2 stays negative and the next line lifts it to
    // 3π/2.
    const double s = std::fmod(spin, kTwoPi);
    return s < 0.0 ? s + kTwoPi : s;
}

}  // namespace

geometry::Vec3 turnBallPoint(geometry::Vec3 point, double spin, bool rugby) {
    const double s = reducedSpin(spin);
    const double y = point.y * std::cos(s) - point.z * std::sin(s);
    const double z = point.y * std::sin(s) + point.z * std::cos(s);
    if (rugby) {
        return {point.x, y, z};
    }
    // Applied after the spin and about the depth axis, so it leaves z alone and does not change
    // which points are visible.
    constexpr double tilt = 0.55;
    return {point.x * std::cos(tilt) - y * std::sin(tilt), point.x * std::sin(tilt) + y * std::cos(tilt), z};
}

std::vector<BallPebble> ballPebbles(double spin, bool rugby) {
    std::vector<BallPebble> pebbles;
    for (int i = 0; i < 110; ++i) {
        const double a = i * 2.399963229728653;
        // Equal steps in z cover equal areas of a sphere, which together with the golden angle
        // spreads the dots evenly. The half step keeps z between about -0.991 and 0.991, so the
        // ring radius is never 0.
        const double z = 1.0 - (i + 0.5) * 2.0 / 110.0;
        const double ring = std::sqrt(1.0 - z * z);
        const geometry::Vec3 turned = turnBallPoint({ring * std::cos(a), ring * std::sin(a), z}, spin, rugby);
        if (turned.z > 0.12) {
            pebbles.push_back({{turned.x, turned.y}, turned.z});
        }
    }
    return pebbles;
}

std::vector<std::vector<geometry::Point2>> ballSeamRuns(double spin, bool rugby) {
    std::vector<std::function<geometry::Vec3(double)>> seams;
    if (rugby) {
        for (int k = 0; k < 4; ++k) {
            // The four seams are quarter turns about the x axis, each running from the tip at x =
            // -1 to the one at x = 1.
            const double psi = k * std::numbers::pi / 2.0;
            seams.emplace_back([psi](double t) {
                const double u = std::numbers::pi * t - std::numbers::pi / 2.0;
                return geometry::Vec3{std::sin(u), std::cos(psi) * std::cos(u), std::cos(u) * std::sin(psi)};
            });
        }
    } else {
        seams.emplace_back([](double t) {
            return geometry::Vec3{std::cos(kTwoPi * t), std::sin(kTwoPi * t), 0.0};
        });
        seams.emplace_back([](double t) {
            return geometry::Vec3{std::cos(kTwoPi * t), 0.0, std::sin(kTwoPi * t)};
        });
        seams.emplace_back([](double t) {
            return geometry::Vec3{0.0, std::cos(kTwoPi * t), std::sin(kTwoPi * t)};
        });
    }
    std::vector<std::vector<geometry::Point2>> runs;
    for (const auto& seam : seams) {
        std::vector<geometry::Point2> run;
        // 65 samples include both ends, so a full circle comes back to its starting point. A
        // visible arc that passes through that point comes out as two runs.
        for (int i = 0; i <= 64; ++i) {
            const geometry::Vec3 p = turnBallPoint(seam(i / 64.0), spin, rugby);
            if (p.z < 0.0) {
                if (run.size() >= 2) {
                    runs.push_back(std::move(run));
                }
                // A moved-from vector has unspecified contents, so it is cleared before reuse;
                // this also drops a lone point, which would draw no line.
                run.clear();
                continue;
            }
            run.push_back({p.x, p.y});
        }
        // Stores a run still open when the seam ends in front of the ball.
        if (run.size() >= 2) {
            runs.push_back(std::move(run));
        }
    }
    return runs;
}

}  // namespace corvane::board
