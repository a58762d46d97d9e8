#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/geometry/point2.h"
#include "core/json/json_fwd.h"
#include "core/json/json_read.h"
#include "core/sports/sport_motion_profile.h"

namespace corvane::tactics {

using geometry::Point2;
using sports::MovementStyle;

enum class BallActionFamily { pass, cross, shot, throwIn, dribble };
enum class TrajectoryPreset { ground, driven, chipped, lofted, curling };

std::string_view name(BallActionFamily family);
std::string_view name(TrajectoryPreset trajectory);
std::optional<BallActionFamily> ballActionFamilyNamed(std::string_view name);
std::optional<TrajectoryPreset> trajectoryPresetNamed(std::string_view name);

/// A placement of the tactic as the simulation sees it: a player or the ball.
struct Actor {
    std::string id;
    /// The placement's side, or "object" for a field object.
    std::string teamId;
    /// The role code, empty when the placement has none.
    std::string role;
    /// Canonical board position.
    Point2 position;
    bool ball = false;
    /// Degrees.
    double rotation = 0.0;

    OrderedJson toJson() const;
    static json::ReadResult<Actor> fromJson(const OrderedJson& value);
    friend bool operator==(const Actor&, const Actor&) = default;
};

/// Something that happens in a phase. Intents are immutable and shared by the documents that hold
/// them.
class Intent {
public:
    Intent(std::string id, std::string actorId, int step)
        : _id(std::move(id)), _actorId(std::move(actorId)), _step(step) {}
    virtual ~Intent() = default;

    const std::string& id() const { return _id; }
    /// The acting actor's id, or "free" for a ball action or line that starts at no placement.
    const std::string& actorId() const { return _actorId; }
    /// The arrow's display order within its frame; 0 when not given.
    int step() const { return _step; }

    virtual OrderedJson toJson() const = 0;
    /// Same kind and same fields.
    virtual bool equals(const Intent& other) const = 0;

protected:
    Intent(const Intent&) = default;
    Intent& operator=(const Intent&) = default;
    bool sameBase(const Intent& other) const {
        return _id == other._id && _actorId == other._actorId && _step == other._step;
    }

private:
    std::string _id;
    std::string _actorId;
    int _step = 0;
};

using IntentPtr = std::shared_ptr<const Intent>;

/// An actor moves along a route.
class MovementIntent final : public Intent {
public:
    MovementIntent(std::string id, std::string actorId, int step, std::vector<Point2> path, MovementStyle style,
                   std::optional<std::string> endActorId, bool carriesBall, bool runWithBall)
        : Intent(std::move(id), std::move(actorId), step),
          _path(std::move(path)),
          _style(style),
          _endActorId(std::move(endActorId)),
          _carriesBall(carriesBall),
          _runWithBall(runWithBall) {}

    /// Canonical route from start to end.
    const std::vector<Point2>& path() const { return _path; }
    MovementStyle style() const { return _style; }
    const std::optional<std::string>& endActorId() const { return _endActorId; }
    bool carriesBall() const { return _carriesBall; }
    bool runWithBall() const { return _runWithBall; }

    OrderedJson toJson() const override;
    bool equals(const Intent& other) const override;
    static json::ReadResult<MovementIntent> fromJson(const OrderedJson& value);

private:
    std::vector<Point2> _path;
    MovementStyle _style;
    std::optional<std::string> _endActorId;
    bool _carriesBall;
    bool _runWithBall;
};

/// The ball leaves an actor.
class BallActionIntent final : public Intent {
public:
    BallActionIntent(std::string id, std::string actorId, int step, BallActionFamily family,
                     TrajectoryPreset trajectory, Point2 origin, Point2 target, std::optional<std::string> receiverId,
                     double apexM, double endHeightM, double startHeightM)
        : Intent(std::move(id), std::move(actorId), step),
          _family(family),
          _trajectory(trajectory),
          _origin(origin),
          _target(target),
          _receiverId(std::move(receiverId)),
          _apexM(apexM),
          _endHeightM(endHeightM),
          _startHeightM(startHeightM) {}

    BallActionFamily family() const { return _family; }
    TrajectoryPreset trajectory() const { return _trajectory; }
    Point2 origin() const { return _origin; }
    Point2 target() const { return _target; }
    const std::optional<std::string>& receiverId() const { return _receiverId; }
    /// Metres.
    double apexM() const { return _apexM; }
    double endHeightM() const { return _endHeightM; }
    double startHeightM() const { return _startHeightM; }

    OrderedJson toJson() const override;
    bool equals(const Intent& other) const override;
    static json::ReadResult<BallActionIntent> fromJson(const OrderedJson& value);

private:
    BallActionFamily _family;
    TrajectoryPreset _trajectory;
    Point2 _origin;
    Point2 _target;
    std::optional<std::string> _receiverId;
    double _apexM;
    double _endHeightM;
    double _startHeightM;
};

/// A drawn line that moves nothing; its step is always 0.
class AnnotationIntent final : public Intent {
public:
    AnnotationIntent(std::string id, std::string actorId, Point2 origin, Point2 target)
        : Intent(std::move(id), std::move(actorId), 0), _origin(origin), _target(target) {}

    Point2 origin() const { return _origin; }
    Point2 target() const { return _target; }

    OrderedJson toJson() const override;
    bool equals(const Intent& other) const override;
    static json::ReadResult<AnnotationIntent> fromJson(const OrderedJson& value);

private:
    Point2 _origin;
    Point2 _target;
};

struct Phase {
    std::string id;
    /// 0-based position in play order.
    int index = 0;
    /// Fixed length in ms, or 0 for a length the bake chooses.
    int durationMs = 0;
    std::string name;
    std::vector<IntentPtr> intents;

    OrderedJson toJson() const;
    static json::ReadResult<Phase> fromJson(const OrderedJson& value);
    friend bool operator==(const Phase& a, const Phase& b);
};

/// The input of the motion simulation (schema version 2). Its compact JSON text is what the tactic
/// row stores and what the bake key digests, so `toJson` is byte-stable.
struct TacticDocument {
    int schemaVersion = 2;
    std::string id;
    std::string sportId;
    std::string engineProfile;
    /// Pitch size, metres.
    double widthM = 68.0;
    double lengthM = 105.0;
    std::vector<Actor> actors;
    std::vector<Phase> phases;

    OrderedJson toJson() const;
    /// Fails on a missing required key, a value of the wrong JSON type or an unknown enumeration name.
    static json::ReadResult<TacticDocument> fromJson(const OrderedJson& value);
    friend bool operator==(const TacticDocument&, const TacticDocument&) = default;
};

}  // namespace corvane::tactics
