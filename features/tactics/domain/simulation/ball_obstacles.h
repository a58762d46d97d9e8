#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/geometry/pitch_segment.h"
#include "core/geometry/vec3.h"
#include "core/sports/sport_profile.h"

namespace corvane::tactics {

using geometry::Vec3;

/// A fixed fitting that a ball in flight can strike, in pitch metres.
class BallObstacle {
public:
    BallObstacle(std::string id, double restitution) : _id(std::move(id)), _restitution(restitution) {}
    virtual ~BallObstacle() = default;

    const std::string& id() const { return _id; }
    /// Share of the velocity along the normal that a rebound keeps.
    double restitution() const { return _restitution; }

    /// Distance from the point to the shape's core and the unit normal from the closest point towards it.
    virtual std::pair<double, Vec3> nearest(Vec3 point) const = 0;
    /// Thickness around the core, metres.
    virtual double skin() const = 0;

protected:
    BallObstacle(const BallObstacle&) = default;
    BallObstacle& operator=(const BallObstacle&) = default;

private:
    std::string _id;
    double _restitution;
};

using BallObstaclePtr = std::shared_ptr<const BallObstacle>;

/// A tube around the segment a..b.
class CapsuleObstacle final : public BallObstacle {
public:
    CapsuleObstacle(std::string id, double restitution, Vec3 from, Vec3 to, double tubeM)
        : BallObstacle(std::move(id), restitution), a(from), b(to), radiusM(tubeM) {}
    std::pair<double, Vec3> nearest(Vec3 point) const override;
    double skin() const override { return radiusM; }

    Vec3 a;
    Vec3 b;
    double radiusM;
};

/// A parallelogram from `origin` along `u` and `v`, facing `normal`.
class SlabObstacle final : public BallObstacle {
public:
    SlabObstacle(std::string id, double restitution, Vec3 corner, Vec3 edgeU, Vec3 edgeV, Vec3 front)
        : BallObstacle(std::move(id), restitution), origin(corner), u(edgeU), v(edgeV), normal(front) {}
    std::pair<double, Vec3> nearest(Vec3 point) const override;
    double skin() const override { return 0.0; }

    Vec3 origin;
    Vec3 u;
    Vec3 v;
    Vec3 normal;
};

/// An axis-aligned box.
class BoxObstacle final : public BallObstacle {
public:
    BoxObstacle(std::string id, double restitution, Vec3 low, Vec3 high)
        : BallObstacle(std::move(id), restitution), min(low), max(high) {}
    std::pair<double, Vec3> nearest(Vec3 point) const override;
    double skin() const override { return 0.0; }

    Vec3 min;
    Vec3 max;
};

namespace BallObstacles {

/// The fittings a shot can strike, in the order the flight solver breaks ties by: goal boxes of end 0
/// then end 1 (futsal, handball, rugby with its pads), else the goal frame capsules of each goal,
/// then for basketball each end's 64 ring chords followed by its backboard.
std::vector<BallObstaclePtr> forSport(const sports::SportProfile& profile);

/// One centre per goal, end 0 first: the ring centres in basketball, else the mean of every goal
/// frame's segment end points (goals without segments give none).
std::vector<Vec3> goalCentres(const sports::SportProfile& profile);

/// The capsules of one goal frame (the frame-line rule of sports without goal faces): uprights moved
/// 0.06 m outwards, raised bars 0.06 m up, tube 0.06 m, named goal<end>-bar<j>.
std::vector<BallObstaclePtr> goalFrameCapsules(int end, const std::vector<geometry::PitchSegment>& frame);

/// The boxes of one goal's faces, six faces per box, named goal<end>-solid<k>.
std::vector<BallObstaclePtr> goalFaceBoxes(int end, const std::vector<std::vector<geometry::PitchPoint>>& faces);

/// The centre of a basketball ring: end 0 near, any other end far.
Vec3 ringCentre(int end);

/// The ball radius of the sport: mean circumference over 2π, metres.
double ballRadiusM(const sports::SportProfile& profile);

}  // namespace BallObstacles

}  // namespace corvane::tactics
