/*
 * Looks up and interpolates the samples of a baked timeline, finds its phases, and converts it to
 * and from JSON. `sampleAt` finds the two samples around a time and `lerpSamples` blends them,
 * which relies on the samples being in order of increasing time. Writing appends to objects and
 * arrays of reserved size, while reading passes a field reader down through samples, balls and
 * poses so that a nested error fails the whole timeline.
 */
#include "features/tactics/domain/simulation/baked_timeline.h"

#include <algorithm>
#include <numbers>
#include <stdexcept>

#include "features/tactics/domain/simulation/json_fields.h"
#include "features/tactics/domain/simulation/simulation_clock.h"

namespace corvane::tactics {

using detail::Fields;
using geometry::Point2;

namespace {

// Indexed by the value of `BallHandling` in `name` and searched by text in `ballFromJson`, so the
// order must match the enumerators.
constexpr std::array<std::string_view, 7> kHandlingNames{"loose",  "held",   "carried", "dribble",
                                                         "gather", "flight", "settling"};

double lerpReal(double a, double b, double f) {
    return a + (b - a) * f;
}

BakedSample lerpSamples(const BakedSample& a, const BakedSample& b, int tMs, const std::optional<std::string>& ballId) {
    // The share of the way from `a` to `b`: with samples at 100 and 140 ms, 110 ms gives 10 / 40 =
    // 0.25. Equal times would divide by zero, so they count as having reached `b`.
    const double f = a.t == b.t ? 1.0 : static_cast<double>(tMs - a.t) / static_cast<double>(b.t - a.t);
    BakedSample sample;
    sample.t = tMs;
    const double spin = lerpReal(a.ball.spin, b.ball.spin, f);
    sample.poses.reserve(a.poses.size());
    for (const auto& [id, pose] : a.poses) {
        const BoardPose* other = b.poseOf(id);
        // An actor is blended only when both samples hold it; one missing from `b` is left out of
        // the result.
        if (other == nullptr) {
            continue;
        }
        BoardPose blended = BoardPose::lerp(pose, *other, f);
        // The ball's rotation comes from its accumulated spin, replacing the blended one. Spins of
        // 6 and 7 rad halfway give 6.5 rad, about 372 degrees, so the angle runs on past a full
        // turn instead of jumping back.
        if (ballId && id == *ballId) {
            blended.rotationDeg = spin * 180.0 / std::numbers::pi;
        }
        sample.poses.emplace_back(id, std::move(blended));
    }
    // Handling and carrier cannot be blended, so they stay those of `a` until `f` reaches 1. Both
    // come from the same sample, which keeps the carrier consistent with the handling.
    const BakedBallState& later = f >= 1.0 ? b.ball : a.ball;
    sample.ball = {a.ball.position + (b.ball.position - a.ball.position) * f,
                   lerpReal(a.ball.heightM, b.ball.heightM, f), spin, later.handling, later.carrierPlacementId};
    sample.camera = a.camera;
    sample.intents = a.intents;
    return sample;
}

using JsonObject = OrderedJson::object_t;

// A timeline holds tens of thousands of small objects: they are built with their sizes reserved and
// their keys appended in order, without the key search of `operator[]`.
JsonObject& reservedObject(OrderedJson& json, std::size_t size) {
    // The returned reference points into storage that `json` owns, so callers finish appending
    // before they move `json` on.
    json = OrderedJson::object();
    JsonObject& object = json.get_ref<JsonObject&>();
    object.reserve(size);
    return object;
}

void append(JsonObject& object, std::string_view key, OrderedJson value) {
    // Goes straight to the underlying container's `emplace_back`, so a key given twice would be
    // stored twice. Callers must pass each key once per object.
    object.JsonObject::Container::emplace_back(std::string(key), std::move(value));
}

OrderedJson ballToJson(const BakedBallState& ball) {
    OrderedJson json;
    // Six counts the optional carrier, whose key is left out when there is none.
    JsonObject& object = reservedObject(json, 6);
    append(object, "x", ball.position.x);
    append(object, "y", ball.position.y);
    append(object, "z", ball.heightM);
    append(object, "spin", ball.spin);
    append(object, "handling", std::string(name(ball.handling)));
    if (ball.carrierPlacementId) {
        append(object, "carrierPlacementId", *ball.carrierPlacementId);
    }
    return json;
}

BakedBallState ballFromJson(Fields& parent, const OrderedJson* value) {
    if (value == nullptr) {
        // The failure is recorded in the parent, and the empty ball returned here only lets the
        // caller carry on to its own result.
        parent.fail("ball", "is required");
        return {};
    }
    Fields fields(*value, "ball");
    BakedBallState ball;
    ball.position = {fields.real("x"), fields.real("y")};
    ball.heightM = fields.real("z");
    ball.spin = fields.optionalReal("spin", 0.0);
    // A missing or unknown handling is read as loose and does not fail the sample, unlike a bad
    // position or height.
    const std::optional<std::string> handling = json::textMember(*value, "handling");
    ball.handling = handling ? detail::named<BallHandling>(kHandlingNames, *handling).value_or(BallHandling::loose)
                             : BallHandling::loose;
    ball.carrierPlacementId = fields.nullableText("carrierPlacementId");
    if (!fields.ok()) {
        parent.fail("ball", fields.error());
    }
    return ball;
}

json::ReadResult<BakedSample> sampleFromJson(const OrderedJson& value) {
    Fields fields(value, "sample");
    BakedSample sample;
    sample.t = fields.integer("t");
    sample.ball = ballFromJson(fields, json::member(value, "ball"));
    const OrderedJson* camera = json::member(value, "camera");
    if (camera != nullptr && !camera->is_null()) {
        const json::ReadResult<geometry::OrbitCameraState> read = geometry::OrbitCameraState::fromJson(*camera);
        if (!read) {
            fields.fail("camera", read.error());
        } else {
            sample.camera = *read;
        }
    }
    const OrderedJson* intents = json::member(value, "intents");
    // Missing or null intents leave the list empty.
    if (intents != nullptr && !intents->is_null()) {
        // Exact sizes: a cached result holds thousands of these lists.
        sample.intents.reserve(intents->size());
        for (const OrderedJson& id : fields.array("intents")) {
            if (!id.is_string()) {
                fields.fail("intents", "must hold strings");
                break;
            }
            sample.intents.push_back(id.get<std::string>());
        }
    }
    const OrderedJson* poses = json::member(value, "poses");
    // Poses are required, so a null here fails the sample, unlike a null camera or null intents.
    if (poses == nullptr || !poses->is_object()) {
        fields.fail("poses", "must be an object");
    } else {
        sample.poses.reserve(poses->size());
        for (const auto& [id, pose] : poses->items()) {
            Fields poseFields(pose, "pose");
            // The object's key serves twice, as the pair's id and as the pose's own placement id.
            // Rotation and height may be missing and are then 0.
            BoardPose read{id, {poseFields.real("x"), poseFields.real("y")}, poseFields.optionalReal("r", 0.0),
                           poseFields.optionalReal("z", 0.0)};
            if (!poseFields.ok()) {
                fields.fail("poses", poseFields.error());
                break;
            }
            sample.poses.emplace_back(id, std::move(read));
        }
    }
    return fields.result(std::move(sample));
}

}  // namespace

std::string_view name(BallHandling handling) {
    return kHandlingNames[static_cast<std::size_t>(handling)];
}

const BoardPose* BakedSample::poseOf(std::string_view placementId) const {
    // A linear search in actor order. The pointer refers into `poses` and is valid only until that
    // vector changes or is destroyed; null means no such actor.
    for (const auto& [id, pose] : poses) {
        if (id == placementId) {
            return &pose;
        }
    }
    return nullptr;
}

BakedSample BakedTimeline::sampleAt(int tMs) const {
    if (samples.empty()) {
        throw std::logic_error("empty timeline");
    }
    // Times outside the range hold the first or last sample. This also settles a timeline of one
    // sample, so the search below has at least two and a time strictly between the ends.
    if (tMs <= samples.front().t) {
        return samples.front();
    }
    if (tMs >= samples.back().t) {
        return samples.back();
    }
    // Finds the first sample at or after `tMs`; starting at 1 ensures that `lo - 1` exists. With
    // samples at 0, 33, 67 and 100 ms and a time of 50, `mid` = 2 lowers `hi` to 2, `mid` = 1
    // raises `lo` to 2, and samples 1 and 2 are blended with f = 17 / 34 = 0.5.
    std::size_t lo = 1;
    std::size_t hi = samples.size() - 1;
    while (lo < hi) {
        const std::size_t mid = (lo + hi) / 2;
        if (samples[mid].t < tMs) {
            lo = mid + 1;
        } else {
            hi = mid;
        }
    }
    return lerpSamples(samples[lo - 1], samples[lo], tMs, ballActorId);
}

const BakedPhase* BakedTimeline::phaseAt(int tMs) const {
    const BakedPhase* found = nullptr;
    // The loop runs on after a match so that the later phase wins a shared boundary: with spans 0
    // to 1000 and 1000 to 2000, time 1000 gives the second. A time in no span gives null.
    for (const BakedPhase& phase : phases) {
        if (phase.startMs <= tMs && tMs <= phase.endMs) {
            found = &phase;
        }
    }
    return found;
}

const BakedPhase* BakedTimeline::phaseFrom(int index) const {
    // Matches the phase's stored `index`, which need not be its position in the vector.
    const auto found = std::find_if(phases.begin(), phases.end(), [&](const BakedPhase& p) { return p.index == index; });
    return found == phases.end() ? nullptr : &*found;
}

OrderedJson BakedTimeline::toJson() const {
    OrderedJson json = OrderedJson::object();
    json["sampleRateHz"] = sampleRateHz;
    json["engineProfile"] = engineProfile;
    if (ballActorId) {
        json["ballActorId"] = *ballActorId;
    }
    // Without phases the key is left out, which `fromJson` reads back as an empty list.
    if (!phases.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const BakedPhase& phase : phases) {
            list.push_back({{"id", phase.id}, {"index", phase.index}, {"startMs", phase.startMs}, {"endMs", phase.endMs}});
        }
        json["phases"] = std::move(list);
    }
    OrderedJson list = OrderedJson::array();
    OrderedJson::array_t& items = list.get_ref<OrderedJson::array_t&>();
    items.reserve(samples.size());
    for (const BakedSample& sample : samples) {
        OrderedJson& item = items.emplace_back();
        // Five is the number of keys appended below: t, ball, camera, intents and poses.
        JsonObject& fields = reservedObject(item, 5);
        append(fields, "t", sample.t);
        append(fields, "ball", ballToJson(sample.ball));
        append(fields, "camera", sample.camera ? sample.camera->toJson() : OrderedJson(nullptr));
        OrderedJson intents = OrderedJson::array();
        OrderedJson::array_t& ids = intents.get_ref<OrderedJson::array_t&>();
        ids.reserve(sample.intents.size());
        for (const std::string& id : sample.intents) {
            ids.emplace_back(id);
        }
        append(fields, "intents", std::move(intents));
        OrderedJson poses;
        JsonObject& byId = reservedObject(poses, sample.poses.size());
        for (const auto& [id, pose] : sample.poses) {
            OrderedJson value;
            JsonObject& xyzr = reservedObject(value, 4);
            append(xyzr, "x", pose.point.x);
            append(xyzr, "y", pose.point.y);
            append(xyzr, "z", pose.heightM);
            append(xyzr, "r", pose.rotationDeg);
            append(byId, id, std::move(value));
        }
        append(fields, "poses", std::move(poses));
    }
    json["samples"] = std::move(list);
    return json;
}

json::ReadResult<BakedTimeline> BakedTimeline::fromJson(const OrderedJson& value) {
    Fields fields(value, "timeline");
    BakedTimeline timeline;
    timeline.sampleRateHz = fields.integer("sampleRateHz");
    const std::string profile = fields.optionalText("engineProfile");
    const OrderedJson* profileValue = json::member(value, "engineProfile");
    // A missing or null profile gets this name, not the "sport-motion-2.5" that a new
    // `BakedTimeline` starts with. The separate lookup tells a missing value from one that was
    // given.
    timeline.engineProfile = profileValue == nullptr || profileValue->is_null() ? "football-physics-1.0" : profile;
    const OrderedJson* ballId = json::member(value, "ballActorId");
    if (ballId != nullptr && !ballId->is_null()) {
        timeline.ballActorId = fields.text("ballActorId");
    }
    const OrderedJson* phases = json::member(value, "phases");
    if (phases != nullptr && !phases->is_null()) {
        for (const OrderedJson& item : fields.array("phases")) {
            Fields phaseFields(item, "phase");
            BakedPhase phase{phaseFields.text("id"), phaseFields.integer("index"), phaseFields.integer("startMs"),
                             phaseFields.integer("endMs")};
            // One bad phase ends the loop and fails the timeline, so a partly filled list is not
            // returned as a success.
            if (!phaseFields.ok()) {
                fields.fail("phases", phaseFields.error());
                break;
            }
            timeline.phases.push_back(std::move(phase));
        }
    }
    const OrderedJson& samples = fields.array("samples");
    timeline.samples.reserve(samples.size());
    // Samples keep the order of the document, which `sampleAt` and `durationMs` expect to be by
    // increasing time.
    for (const OrderedJson& item : samples) {
        json::ReadResult<BakedSample> sample = sampleFromJson(item);
        if (!sample) {
            fields.fail("samples", sample.error());
            break;
        }
        timeline.samples.push_back(std::move(sample).value());
    }
    return fields.result(std::move(timeline));
}

}  // namespace corvane::tactics
