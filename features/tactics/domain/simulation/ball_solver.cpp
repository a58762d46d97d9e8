/*
 * Samples a shaped flight from origin to target at even time steps and, when obstacles are given,
 * replaces what follows the first approaching contact with a simulated rebound. gravityArc builds
 * the samples from progressWithDrag and the lift, then hands the flight to Sweep, which rewrites
 * it in place. The flight holds canonical points and the height of the ball's underside, while
 * Sweep works in metres on the ball's centre, so both conversions have to stay in step.
 */
#include "features/tactics/domain/simulation/ball_solver.h"

#include <algorithm>
#include <cmath>

#include "features/tactics/domain/arrows/arrow_lift.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

// The normal points from the obstacle towards the ball, `point` is the ball's centre at the touch,
// and t is a share of the tested stretch, not of the whole flight.
struct Contact {
    const BallObstacle* obstacle = nullptr;
    Vec3 point;
    Vec3 normal;
    double t = 0.0;
};

class Sweep {
public:
    Sweep(const std::vector<BallObstaclePtr>& obstacles, double ballRadiusM, double widthM, double lengthM,
          double stepS, double drag, int settleSteps)
        : _obstacles(obstacles),
          _ballRadiusM(ballRadiusM),
          _widthM(widthM),
          _lengthM(lengthM),
          _stepS(stepS),
          _drag(drag),
          _settleSteps(settleSteps) {}

    // Needs at least one sample, since size() - 1 would wrap on an empty flight. Only the first
    // approaching contact is handled here; later ones belong to rebound().
    void run(BallFlight& flight) const {
        const std::size_t n = flight.points.size() - 1;
        for (std::size_t i = 0; i < n; ++i) {
            const Vec3 p0 = metres(flight.points[i], flight.heights[i]);
            const Vec3 p1 = metres(flight.points[i + 1], flight.heights[i + 1]);
            const std::optional<Contact> contact = firstContact(p0, p1);
            if (!contact) {
                continue;
            }
            const Vec3 v = (p1 - p0) * (1.0 / _stepS);
            // A ball already leaving the surface, or sliding along it, is not a hit. Without this
            // a shot released while touching a post would bounce off it at once.
            if (dot(v, contact->normal) >= 0.0) {
                continue;
            }
            // The settle steps extend the same time grid. With n = 100, 25 settle steps and a
            // contact at i = 60, t = 0.5, samples 0 to 60 stay and 65 rebound samples follow: 126
            // samples for 125 steps.
            const std::size_t total = n + static_cast<std::size_t>(_settleSteps);
            const std::vector<Vec3> rebound = this->rebound(*contact, total - i, v, 1.0 - contact->t);
            flight.points.resize(i + 1);
            flight.heights.resize(i + 1);
            for (const Vec3& p : rebound) {
                flight.points.push_back({p.x / _widthM, p.y / _lengthM});
                flight.heights.push_back(std::max(0.0, p.z - _ballRadiusM));
            }
            // The duration grows with the step count, so the time between samples stays the same:
            // 800 ms over 100 steps becomes 1000 ms over 125. contactAt is a share of this new
            // duration, 60.5 / 125 = 0.484 in that case.
            flight.durationMs = static_cast<int>(
                std::round(static_cast<double>(flight.durationMs) * static_cast<double>(total) / static_cast<double>(n)));
            flight.contactAt = (static_cast<double>(i) + contact->t) / static_cast<double>(total);
            return;
        }
    }

private:
    Vec3 metres(Point2 point, double heightM) const {
        return {point.x * _widthM, point.y * _lengthM, heightM + _ballRadiusM};
    }

    // Finds the earliest touch on p0..p1 in two searches per obstacle: a ternary search for the
    // closest approach, then a bisection between the start and that approach for the moment of
    // entry. This relies on the distance falling and then rising along the straight stretch.
    std::optional<Contact> firstContact(Vec3 p0, Vec3 p1) const {
        const Vec3 d = p1 - p0;
        const double length = d.length();
        std::optional<Contact> found;
        for (const BallObstaclePtr& obstacle : _obstacles) {
            const double reach = obstacle->skin() + _ballRadiusM;
            const double startDistance = obstacle->nearest(p0).first;
            // The distance can shrink by no more than the length travelled, so an obstacle further
            // off than that plus the reach cannot be touched, and the costly search is skipped.
            if (startDistance > length + reach) {
                continue;
            }
            const auto distanceAt = [&](double t) { return obstacle->nearest(p0 + d * t).first; };
            double lo = 0.0;
            double hi = 1.0;
            // Each round keeps two thirds of the interval, so 24 rounds narrow it to about 0.00006
            // of the stretch.
            for (int round = 0; round < 24; ++round) {
                const double third = (hi - lo) / 3.0;
                const double t1 = lo + third;
                const double t2 = hi - third;
                if (distanceAt(t1) >= distanceAt(t2)) {
                    lo = t1;
                } else {
                    hi = t2;
                }
            }
            const double m = (lo + hi) / 2.0;
            if (distanceAt(m) > reach) {
                continue;
            }
            // A ball that starts within reach touches at t = 0, so the bisection, which needs a
            // start outside, is left out.
            double t = 0.0;
            if (startDistance > reach) {
                double a = 0.0;
                double b = m;
                for (int round = 0; round < 24; ++round) {
                    const double mid = (a + b) / 2.0;
                    if (distanceAt(mid) <= reach) {
                        b = mid;
                    } else {
                        a = mid;
                    }
                }
                // b is the end known to lie within reach, so the reported point touches the
                // obstacle instead of stopping just short.
                t = b;
            }
            // The strict comparison lets the obstacle listed first win a tie, so the list order
            // matters.
            if (!found || t < found->t) {
                const Vec3 point = p0 + d * t;
                found = Contact{obstacle.get(), point, obstacle->nearest(point).second, t};
            }
        }
        return found;
    }

    // Integrates the motion after a hit and returns one centre position per sample, with four
    // substeps each. firstShare is what remains of the interrupted stretch, which brings the first
    // position back onto the sample grid.
    std::vector<Vec3> rebound(const Contact& contact, std::size_t steps, Vec3 v, double firstShare) const {
        const auto reflect = [](Vec3 velocity, Vec3 normal, double restitution) {
            const double along = dot(velocity, normal);
            // Only the part along the normal changes: at -10 m/s and restitution 0.5 it becomes +5
            // m/s, while the sliding part is kept.
            return along >= 0.0 ? velocity : velocity - normal * ((1.0 + restitution) * along);
        };
        v = reflect(v, contact.normal, contact.obstacle->restitution());
        Vec3 position = contact.point;
        int hits = 1;
        std::vector<Vec3> positions;
        positions.reserve(steps);
        for (std::size_t j = 0; j < steps; ++j) {
            const double h = (j == 0 ? firstShare : 1.0) * _stepS / 4.0;
            const double airDecay = std::exp(-_drag * h);
            const double rollDecay = std::exp(-0.55 * h);
            for (int sub = 0; sub < 4; ++sub) {
                // Velocity is updated before position, so the new speed already carries this
                // substep.
                v = {v.x * airDecay, v.y * airDecay, v.z * airDecay - 9.81 * h};
                Vec3 next = position + v * h;
                std::optional<Contact> hit;
                // The contact that began the rebound counts as one, so five more can follow before
                // the obstacle search stops.
                if (hits <= 5) {
                    hit = firstContact(position, next);
                }
                if (hit && dot(v, hit->normal) < 0.0) {
                    v = reflect(v, hit->normal, hit->obstacle->restitution());
                    next = hit->point;
                    ++hits;
                } else if (next.z < _ballRadiusM) {
                    // z is the centre, so the ground lies one radius up. A fall at 4 m/s rebounds
                    // at 2.2 m/s; at 1 m/s or less the bounce ends and the ball rolls, with
                    // gravity bringing it back to this branch so the roll decay goes on applying.
                    next.z = _ballRadiusM;
                    if (std::fabs(v.z) > 1.0) {
                        v = {0.8 * v.x, 0.8 * v.y, -0.55 * v.z};
                    } else {
                        v = {v.x * rollDecay, v.y * rollDecay, 0.0};
                    }
                }
                position = next;
            }
            positions.push_back(position);
        }
        return positions;
    }

    // Borrowed, so the list must outlive the sweep; contacts also point into the obstacles it
    // owns.
    const std::vector<BallObstaclePtr>& _obstacles;
    double _ballRadiusM;
    double _widthM;
    double _lengthM;
    double _stepS;
    double _drag;
    int _settleSteps;
};

}  // namespace

std::pair<Point2, double> BallFlight::at(double u) const {
    if (points.size() == 1) {
        return {points.front(), heights.front()};
    }
    const double x = std::clamp(u, 0.0, 1.0) * static_cast<double>(points.size() - 1);
    // Capping k keeps k + 1 valid at u = 1: with five samples x is 4, k becomes 3 and f is 1,
    // which gives the last sample.
    const std::size_t k = std::min(static_cast<std::size_t>(std::floor(x)), points.size() - 2);
    const double f = x - static_cast<double>(k);
    const Point2 point = points[k] + (points[k + 1] - points[k]) * f;
    return {point, heights[k] + (heights[k + 1] - heights[k]) * f};
}

namespace BallSolver {

double progressWithDrag(double u, double drag, double durationS) {
    const double c = std::clamp(u, 0.0, 1.0);
    const double k = drag * durationS;
    // With hardly any drag the formula below nears 0 / 0, so progress is taken as linear; negative
    // drag ends here too. For k = 1, half the time covers about 0.62 of the way.
    if (k <= 1e-6) {
        return c;
    }
    return (1.0 - std::exp(-k * c)) / (1.0 - std::exp(-k));
}

BallFlight gravityArc(const BallFlightRequest& request) {
    // Both floors keep the duration positive and n at 1 or more, which the divisions below need.
    const int stepMs = std::max(request.stepMs, 1);
    const int durationMs = std::max(request.durationMs, stepMs);
    const double durationS = durationMs / 1000.0;
    const double dx = (request.target.x - request.origin.x) * request.widthM;
    const double dy = (request.target.y - request.origin.y) * request.lengthM;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Unit vector at a right angle to the shot, in metres. It is zero when origin and target
    // coincide, so swerve then has no effect.
    const Point2 side = distance >= 1e-9 ? Point2{-dy / distance, dx / distance} : Point2{0.0, 0.0};
    const int n = std::max(1, static_cast<int>(std::ceil(static_cast<double>(durationMs) / stepMs)));
    const ArrowLift lift{request.startHeightM, request.apexM, request.endHeightM};

    BallFlight flight;
    flight.durationMs = durationMs;
    flight.points.reserve(static_cast<std::size_t>(n) + 1);
    flight.heights.reserve(static_cast<std::size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        const double u = static_cast<double>(i) / n;
        const double c = progressWithDrag(u, request.drag, durationS);
        // A parabola over the distance covered: zero at both ends and the full swerveM at c = 0.5.
        const double bend = request.swerveM * 4.0 * c * (1.0 - c);
        Point2 point = request.origin + (request.target - request.origin) * c;
        if (request.widthM >= 1e-9) {
            point.x += side.x * bend / request.widthM;
        }
        if (request.lengthM >= 1e-9) {
            point.y += side.y * bend / request.lengthM;
        }
        flight.points.push_back(point);
        // Height follows the time fraction u, not the drag-slowed progress c.
        flight.heights.push_back(lift.heightAt(std::pow(u, request.liftExponent)));
    }
    if (request.obstacles.empty()) {
        return flight;
    }
    // Rounding n up makes the real step differ from stepMs: 100 ms at 8 ms gives 13 steps of about
    // 7.7 ms. The sweep has to use this value to get true speeds.
    const double stepS = durationS / n;
    // Clamped while still a double, so the cast to int stays in range; a negative settle time
    // gives no extra steps.
    const int settleSteps =
        static_cast<int>(std::clamp(std::ceil((request.settleMs / 1000.0) / stepS), 0.0, 65536.0));
    const Sweep sweep(request.obstacles, request.ballRadiusM, request.widthM, request.lengthM, stepS,
                      request.drag > 0.0 ? request.drag : 0.15, settleSteps);
    sweep.run(flight);
    return flight;
}

}  // namespace BallSolver

}  // namespace corvane::tactics
