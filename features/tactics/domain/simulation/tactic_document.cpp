/*
 * Writes tactic documents to JSON, reads them back and compares their phases and intents by value.
 * Reading goes top down, from document to actors and phases and from phase to intents, where the
 * "type" member picks the class to build. Readers note problems in a `Fields` object while they go
 * on, and turn them into a failure at the end. The written form also feeds the bake service, which
 * hashes it for the cache key and bakes from what is read back, so writer and reader of a type
 * must change together.
 */
#include "features/tactics/domain/simulation/tactic_document.h"

#include <array>

#include "features/tactics/domain/simulation/json_fields.h"

namespace corvane::tactics {

namespace {

using detail::Fields;
using detail::named;
using detail::nullable;

// Indexed by the enumerator's number, so order and count must follow `BallActionFamily`. The names
// are also the stored JSON text: renaming one makes documents already written with it unreadable.
constexpr std::array<std::string_view, 5> kFamilyNames{"pass", "cross", "shot", "throwIn", "dribble"};
// Bound to the order of `TrajectoryPreset` in the same way.
constexpr std::array<std::string_view, 5> kTrajectoryNames{"ground", "driven", "chipped", "lofted", "curling"};

json::ReadResult<IntentPtr> intentFromJson(const OrderedJson& value) {
    const std::optional<std::string> type = json::textMember(value, "type");
    if (!type) {
        return json::ReadResult<IntentPtr>::failure("intent: \"type\" must be a string");
    }
    // Moves a concrete intent into a shared pointer to const, or passes its error on unchanged.
    // `decay_t` strips the reference from the type of `value()`, as `make_shared` needs the plain
    // class.
    const auto wrap = [](auto read) {
        if (!read) {
            return json::ReadResult<IntentPtr>::failure(read.error());
        }
        return json::ReadResult<IntentPtr>::success(
            std::make_shared<const std::decay_t<decltype(read.value())>>(std::move(read).value()));
    };
    if (*type == "ballAction") {
        return wrap(BallActionIntent::fromJson(value));
    }
    if (*type == "annotation") {
        return wrap(AnnotationIntent::fromJson(value));
    }
    // Any other type text ends up here, not just "movement". Such an intent must have the movement
    // fields to be read, and it is written back with the type "movement".
    return wrap(MovementIntent::fromJson(value));
}

}  // namespace

std::string_view name(BallActionFamily family) {
    // The cast indexes without a range check, so the value must be a declared enumerator.
    return kFamilyNames[static_cast<std::size_t>(family)];
}

std::string_view name(TrajectoryPreset trajectory) {
    return kTrajectoryNames[static_cast<std::size_t>(trajectory)];
}

std::optional<BallActionFamily> ballActionFamilyNamed(std::string_view text) {
    return named<BallActionFamily>(kFamilyNames, text);
}

std::optional<TrajectoryPreset> trajectoryPresetNamed(std::string_view text) {
    return named<TrajectoryPreset>(kTrajectoryNames, text);
}

OrderedJson Actor::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["id"] = id;
    json["teamId"] = teamId;
    json["role"] = role;
    json["x"] = position.x;
    json["y"] = position.y;
    // The flag and the rotation are written only when they differ from false and 0, and the reader
    // takes both as optional. An unrotated actor that is not the ball gives just id, teamId, role,
    // x and y.
    if (ball) {
        json["ball"] = true;
    }
    if (rotation != 0.0) {
        json["rotation"] = rotation;
    }
    return json;
}

json::ReadResult<Actor> Actor::fromJson(const OrderedJson& value) {
    Fields fields(value, "actor");
    Actor actor;
    actor.id = fields.text("id");
    actor.teamId = fields.text("teamId");
    actor.role = fields.optionalText("role");
    actor.position.x = fields.real("x");
    actor.position.y = fields.real("y");
    actor.ball = fields.optionalBool("ball");
    actor.rotation = fields.optionalReal("rotation", 0.0);
    return fields.result(std::move(actor));
}

OrderedJson MovementIntent::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["type"] = "movement";
    json["id"] = id();
    json["actorId"] = actorId();
    json["style"] = std::string(name(_style));
    // Written every time, unlike the flags and the step below, which are left out at false and 0.
    json["endActorId"] = nullable(_endActorId);
    if (_carriesBall) {
        json["carriesBall"] = true;
    }
    if (_runWithBall) {
        json["runWithBall"] = true;
    }
    if (step() != 0) {
        json["step"] = step();
    }
    OrderedJson path = OrderedJson::array();
    for (const Point2& point : _path) {
        path.push_back(point.toJson());
    }
    json["path"] = std::move(path);
    return json;
}

bool MovementIntent::equals(const Intent& other) const {
    // The pointer cast gives null for another kind of intent, and the `&&` chain then stops before
    // `that` is read. Path points are compared in order, so the same run drawn backwards is a
    // different movement.
    const auto* that = dynamic_cast<const MovementIntent*>(&other);
    return that != nullptr && sameBase(other) && _path == that->_path && _style == that->_style &&
           _endActorId == that->_endActorId && _carriesBall == that->_carriesBall &&
           _runWithBall == that->_runWithBall;
}

json::ReadResult<MovementIntent> MovementIntent::fromJson(const OrderedJson& value) {
    Fields fields(value, "movement intent");
    std::string id = fields.text("id");
    std::string actorId = fields.text("actorId");
    const std::string styleName = fields.text("style");
    std::optional<MovementStyle> style;
    // Looked up only while no field has failed, so a missing style is not reported as an unknown
    // name too. Either way, an empty `style` means that a failure has been recorded.
    if (fields.ok()) {
        style = sports::movementStyleNamed(styleName);
        if (!style) {
            fields.fail("style", "names no value: " + styleName);
        }
    }
    std::optional<std::string> endActorId = fields.nullableText("endActorId");
    const bool carriesBall = fields.optionalBool("carriesBall");
    const bool runWithBall = fields.optionalBool("runWithBall");
    const int step = fields.optionalInteger("step");
    std::vector<Point2> path;
    // Stops at the first point that does not read. An empty array gives an empty path; no minimum
    // length is asked for here.
    for (const OrderedJson& point : fields.array("path")) {
        const json::ReadResult<Point2> read = Point2::fromJson(point);
        if (!read) {
            fields.fail("path", read.error());
            break;
        }
        path.push_back(*read);
    }
    // Must come before `*style` is read, which needs a value. The other readers have no such
    // optional and leave the choice between object and error to `fields.result`.
    if (!fields.ok()) {
        return json::ReadResult<MovementIntent>::failure(fields.error());
    }
    return json::ReadResult<MovementIntent>::success(MovementIntent(std::move(id), std::move(actorId), step,
                                                                    std::move(path), *style, std::move(endActorId),
                                                                    carriesBall, runWithBall));
}

OrderedJson BallActionIntent::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["type"] = "ballAction";
    json["id"] = id();
    json["actorId"] = actorId();
    json["family"] = std::string(name(_family));
    json["trajectory"] = std::string(name(_trajectory));
    json["origin"] = _origin.toJson();
    json["target"] = _target.toJson();
    json["receiverId"] = nullable(_receiverId);
    // The heights are written even at 0, though the reader also accepts them missing and then
    // takes 0.0.
    json["apexM"] = _apexM;
    json["endHeightM"] = _endHeightM;
    json["startHeightM"] = _startHeightM;
    if (step() != 0) {
        json["step"] = step();
    }
    return json;
}

bool BallActionIntent::equals(const Intent& other) const {
    const auto* that = dynamic_cast<const BallActionIntent*>(&other);
    // Heights are compared exactly, without a tolerance: an apex of 2.0 and one of 2.0001 make two
    // different actions.
    return that != nullptr && sameBase(other) && _family == that->_family && _trajectory == that->_trajectory &&
           _origin == that->_origin && _target == that->_target && _receiverId == that->_receiverId &&
           _apexM == that->_apexM && _endHeightM == that->_endHeightM && _startHeightM == that->_startHeightM;
}

json::ReadResult<BallActionIntent> BallActionIntent::fromJson(const OrderedJson& value) {
    Fields fields(value, "ball action intent");
    std::string id = fields.text("id");
    std::string actorId = fields.text("actorId");
    // Uses the tables that `name` writes from, so each written family and trajectory reads back as
    // the same enumerator.
    const auto family = fields.enumeration<BallActionFamily>("family", kFamilyNames);
    const auto trajectory = fields.enumeration<TrajectoryPreset>("trajectory", kTrajectoryNames);
    const Point2 origin = fields.point("origin");
    const Point2 target = fields.point("target");
    std::optional<std::string> receiverId = fields.nullableText("receiverId");
    const double apexM = fields.optionalReal("apexM", 0.0);
    const double endHeightM = fields.optionalReal("endHeightM", 0.0);
    const double startHeightM = fields.optionalReal("startHeightM", 0.0);
    const int step = fields.optionalInteger("step");
    // The intent is built even after a failed field, so its constructor has to cope with whatever
    // the failed reads returned.
    return fields.result(BallActionIntent(std::move(id), std::move(actorId), step, family, trajectory, origin,
                                          target, std::move(receiverId), apexM, endHeightM, startHeightM));
}

// An annotation has no step in its JSON: none is written here, and `fromJson` neither reads one
// nor passes one on.
OrderedJson AnnotationIntent::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["type"] = "annotation";
    json["id"] = id();
    json["actorId"] = actorId();
    json["origin"] = _origin.toJson();
    json["target"] = _target.toJson();
    return json;
}

bool AnnotationIntent::equals(const Intent& other) const {
    const auto* that = dynamic_cast<const AnnotationIntent*>(&other);
    return that != nullptr && sameBase(other) && _origin == that->_origin && _target == that->_target;
}

json::ReadResult<AnnotationIntent> AnnotationIntent::fromJson(const OrderedJson& value) {
    Fields fields(value, "annotation intent");
    std::string id = fields.text("id");
    std::string actorId = fields.text("actorId");
    const Point2 origin = fields.point("origin");
    const Point2 target = fields.point("target");
    return fields.result(AnnotationIntent(std::move(id), std::move(actorId), origin, target));
}

OrderedJson Phase::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["id"] = id;
    json["index"] = index;
    json["durationMs"] = durationMs;
    json["name"] = name;
    OrderedJson list = OrderedJson::array();
    // List order is kept because it carries meaning: equality compares by position, and ball
    // actions with equal steps are taken in document order. The pointers are followed unchecked,
    // so the list must hold no null.
    for (const IntentPtr& intent : intents) {
        list.push_back(intent->toJson());
    }
    json["intents"] = std::move(list);
    return json;
}

json::ReadResult<Phase> Phase::fromJson(const OrderedJson& value) {
    Fields fields(value, "phase");
    Phase phase;
    phase.id = fields.text("id");
    // Taken as given; it is not compared with the phase's place in the document's list.
    phase.index = fields.integer("index");
    phase.durationMs = fields.integer("durationMs");
    phase.name = fields.optionalText("name");
    for (const OrderedJson& item : fields.array("intents")) {
        json::ReadResult<IntentPtr> intent = intentFromJson(item);
        // One unreadable intent fails the whole phase; the intents before it are not returned as a
        // partial list.
        if (!intent) {
            fields.fail("intents", intent.error());
            break;
        }
        phase.intents.push_back(std::move(intent).value());
    }
    return fields.result(std::move(phase));
}

bool operator==(const Phase& a, const Phase& b) {
    if (a.id != b.id || a.index != b.index || a.durationMs != b.durationMs || a.name != b.name ||
        a.intents.size() != b.intents.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.intents.size(); ++i) {
        // Compares the intents themselves, not the pointers, so a phase read twice from the same
        // JSON equals itself. The same intents in another order do not: [A, B] differs from [B, A]
        // unless A equals B.
        if (!a.intents[i]->equals(*b.intents[i])) {
            return false;
        }
    }
    return true;
}

// A field left out here reaches neither the cache key nor the bake: two documents differing only
// in that field would share one cached result.
OrderedJson TacticDocument::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["schemaVersion"] = schemaVersion;
    json["id"] = id;
    json["sportId"] = sportId;
    json["engineProfile"] = engineProfile;
    json["widthM"] = widthM;
    json["lengthM"] = lengthM;
    OrderedJson actorList = OrderedJson::array();
    for (const Actor& actor : actors) {
        actorList.push_back(actor.toJson());
    }
    json["actors"] = std::move(actorList);
    OrderedJson phaseList = OrderedJson::array();
    for (const Phase& phase : phases) {
        phaseList.push_back(phase.toJson());
    }
    json["phases"] = std::move(phaseList);
    return json;
}

json::ReadResult<TacticDocument> TacticDocument::fromJson(const OrderedJson& value) {
    Fields fields(value, "tactic document");
    TacticDocument document;
    document.schemaVersion = fields.integer("schemaVersion");
    document.id = fields.text("id");
    document.sportId = fields.text("sportId");
    document.engineProfile = fields.text("engineProfile");
    // Each size falls back by itself: a document with only a width of 50 becomes 50 by 105.
    // `toJson` writes both, so the defaults serve only JSON that lacks them.
    document.widthM = fields.optionalReal("widthM", 68.0);
    document.lengthM = fields.optionalReal("lengthM", 105.0);
    for (const OrderedJson& item : fields.array("actors")) {
        json::ReadResult<Actor> actor = Actor::fromJson(item);
        if (!actor) {
            fields.fail("actors", actor.error());
            // Leaves only this loop. The phases are still read, and the recorded failure decides
            // the result at the end.
            break;
        }
        document.actors.push_back(std::move(actor).value());
    }
    for (const OrderedJson& item : fields.array("phases")) {
        json::ReadResult<Phase> phase = Phase::fromJson(item);
        if (!phase) {
            // Messages are handed up level by level: a bad path point is recorded by the movement
            // under "path", by the phase under "intents" and here under "phases".
            fields.fail("phases", phase.error());
            break;
        }
        document.phases.push_back(std::move(phase).value());
    }
    return fields.result(std::move(document));
}

}  // namespace corvane::tactics
