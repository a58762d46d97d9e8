/*
 * Bakes a tactic document into timed samples of player poses and ball state. A phase is first
 * prepared: its intents are sorted into runs and ball actions, flight times are estimated, a
 * schedule is fitted to the authored length and the runs are solved. It is then sampled step by
 * step: players move, a due ball action launches, the ball follows and the sample is written.
 * Poses, ball and last sample carry over between phases, so phases must be baked in order. The
 * helpers at the end hold the rules for heights, swerve and flight times.
 */
#include "features/tactics/domain/simulation/simulation_engine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <numbers>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/simulation/ball_obstacles.h"
#include "features/tactics/domain/simulation/ball_solver.h"
#include "features/tactics/domain/simulation/carry_solver.h"
#include "features/tactics/domain/simulation/locomotion_solver.h"
#include "features/tactics/domain/simulation/path_length.h"
#include "features/tactics/domain/simulation/simulation_clock.h"

namespace corvane::tactics {

using geometry::Point2;
using geometry::Vec3;
using sports::BallCarryStyle;

namespace TacticCompiler {

// The plan keeps the profile's address, so the profile must outlive the plan.
CompiledPlan compile(TacticDocument document, const sports::SportProfile& profile) {
    return {std::move(document), &profile};
}

}  // namespace TacticCompiler

namespace {

constexpr double kHandReachM = 0.816;
// Farthest the expected holder may stand from the ball at a phase's start and still be taken as
// holding it.
constexpr double kHolderReachM = 1.5;
// Closing stretch of a carry or dribble that is reported as gathering.
constexpr int kGatherMs = 180;
// Limits the turn between two samples: over 33 ms a player turns by at most 7.92 degrees.
constexpr double kTurnDegPerS = 240.0;
constexpr double kDegPerRad = 180.0 / std::numbers::pi;

/// Canonical distances measured with the document's own pitch size.
struct Metric {
    double widthM = 68.0;
    double lengthM = 105.0;

    double squared(Point2 a, Point2 b) const {
        // The axes have different scales, so both must be put in metres before they are combined:
        // on a 68 by 105 pitch a difference of 0.1 is 6.8 m in x but 10.5 m in y.
        const double dx = (b.x - a.x) * widthM;
        const double dy = (b.y - a.y) * lengthM;
        return dx * dx + dy * dy;
    }
    double metres(Point2 a, Point2 b) const { return std::sqrt(squared(a, b)); }
    double along(const std::vector<Point2>& path) const {
        // A path of fewer than two points has no length; the test also keeps back() off an empty
        // vector.
        return path.size() < 2 ? 0.0 : cumulativeLengthsM(path, widthM, lengthM).back();
    }
};

// Rounds up so that a flight is not given less than its computed time, and to at least 1 ms so
// that no duration is zero: 0.8123 s gives 813.
int ceilMs(double seconds) {
    return std::max(1, static_cast<int>(std::ceil(seconds * 1000.0)));
}

/// A movement of the phase with its window and its solved run.
struct Run {
    const MovementIntent* intent = nullptr;
    IntentSpan span;
    LocomotionResult locomotion;
};

/// What the ball may strike in a sport and where its goals stand.
struct SportGeometry {
    std::vector<BallObstaclePtr> obstacles;
    std::vector<Vec3> goalCentres;
};

/// Worked out once for each of the registry's profiles, which are constant, as the obstacles are:
/// building them took a fifth of a small bake. Any other profile is worked out afresh.
SportGeometry geometryOf(const sports::SportProfile& profile) {
    const auto& registered = sports::SportRegistry::profiles();
    // Matched by address because the cache below is keyed by address: that of a short-lived
    // profile could later belong to a different one.
    if (std::find(registered.begin(), registered.end(), &profile) == registered.end()) {
        return {BallObstacles::forSport(profile), BallObstacles::goalCentres(profile)};
    }
    static std::mutex mutex;
    static std::map<const sports::SportProfile*, SportGeometry> kept;
    // Held across the lookup, the building and the copy made for the return value, so that bakes
    // on several threads can share the map.
    const std::lock_guard lock(mutex);
    auto found = kept.find(&profile);
    if (found == kept.end()) {
        found = kept.emplace(&profile, SportGeometry{BallObstacles::forSport(profile),
                                                     BallObstacles::goalCentres(profile)})
                    .first;
    }
    return found->second;
}

/// One bake's state: made for the call and dropped with it.
class Bake {
public:
    /// Without `keepHistory` only the latest sample is kept: each new one overwrites it.
    Bake(const CompiledPlan& plan, bool keepHistory)
        : _keepHistory(keepHistory)
        , _doc(plan.document)
        , _profile(*plan.profile)
        , _motion(sports::SportProfileAdvanced::motion(_profile))
        , _anchors(sports::SportProfileAdvanced::anchors(_profile))
        , _carryStyle(sports::SportProfileAdvanced::carryStyle(_profile))
        , _metric{_doc.widthM, _doc.lengthM}
        , _geometry(geometryOf(_profile))
        , _obstacles(_geometry.obstacles)
        , _goalCentres(_geometry.goalCentres)
        , _ballRadiusM(BallObstacles::ballRadiusM(_profile)) {
        for (const Actor& actor : _doc.actors) {
            // The first actor flagged as a ball becomes the ball; a further one is handled as a
            // player.
            if (actor.ball && !_ballActorId) {
                _ballActorId = actor.id;
            } else {
                _players.push_back(&actor);
            }
            // A repeated id keeps the slot of its first actor but takes the pose of the last, so
            // each id has one entry in _poses.
            const auto [found, inserted] = _poseIndex.try_emplace(actor.id, _poses.size());
            BoardPose pose{actor.id, actor.position, actor.rotation, 0.0};
            if (inserted) {
                _poses.emplace_back(actor.id, pose);
            } else {
                _poses[found->second].second = pose;
            }
        }
    }

    // Works once per object, since the timeline and the diagnostics are moved out.
    BakeResult run() {
        play();
        _timeline.sampleRateHz = SimulationClock::sampleHz;
        _timeline.engineProfile = "sport-motion-2.5";
        _timeline.ballActorId = _ballActorId;
        // A cached result lives long: no spare capacity.
        _timeline.samples.shrink_to_fit();
        return {std::move(_timeline), std::move(_diagnostics)};
    }

    BakedSample runToEnd() {
        play();
        // play() writes a sample at 0 before the phases, so there is one even for a document
        // without phases.
        return std::move(_timeline.samples.back());
    }

private:
    void play() {
        // Without a ball actor the ball starts at the first player, and without players at the
        // middle of the pitch.
        Point2 start{0.5, 0.5};
        if (_ballActorId) {
            start = _poses[_poseIndex.at(*_ballActorId)].second.point;
        } else if (!_players.empty()) {
            start = currentPose(_players.front()->id)->point;
        }
        _ball = {start, restHeight(start), 0.0, BallHandling::loose, std::nullopt};
        // Must come before the phases: movePlayers reads the previous sample's time, and the phase
        // loop does not sample its own time 0.
        emit(0, {});
        int phaseStart = 0;
        for (const Phase& phase : _doc.phases) {
            const int required = bakePhase(phase, phaseStart);
            // A phase of zero length adds neither an entry nor samples.
            if (required > 0) {
                _timeline.phases.push_back({phase.id, phase.index, phaseStart, phaseStart + required});
            }
            phaseStart += required;
        }
    }

    // The per-phase state of the preparation and the sampling.
    struct PhaseState {
        // The pointers in this state lead into the document, which must stay unchanged during the
        // bake.
        const Phase* phase = nullptr;
        std::vector<const MovementIntent*> movements;
        const MovementIntent* carrierRun = nullptr;
        const MovementIntent* ballPath = nullptr;
        std::vector<const BallActionIntent*> actions;
        // One height per action, in the order of `actions`.
        std::vector<double> endHeights;
        bool automatic = false;
        PhaseSchedule schedule;
        /// Actors in order of their first movement, each with its runs by span start.
        std::vector<std::pair<std::string, std::vector<Run>>> runs;
        // Ids of the intents other than ball actions, listed in each sample of the phase; a ball
        // action's id joins them during its flight.
        std::vector<std::string> baseIntents;

        // Sampling.
        std::optional<std::string> holder;
        // Ball minus holder in canonical units, valid for a holder rotated by referenceRotation;
        // rideHolder turns it by the difference since.
        Point2 ballOffset;
        double referenceRotation = 0.0;
        // -1 until the first action launches; the next one due is this plus one.
        int currentAction = -1;
        // Start of the current dribble: 0 when the phase opens, then the arrival time of the
        // action launched last.
        int carryStartMs = 0;
        std::optional<BallFlight> flight;
        int launchMs = 0;
        bool lastFlightStruck = false;
        std::vector<std::string> intents;
        Point2 ballAtStart;
    };

    // Null for an unknown id. The pointer stays valid through the bake because _poses grows only
    // in the constructor.
    BoardPose* currentPose(const std::string& actorId) {
        const auto found = _poseIndex.find(actorId);
        return found == _poseIndex.end() ? nullptr : &_poses[found->second].second;
    }

    bool isActor(const std::string& id) const { return _poseIndex.contains(id); }

    // Height of a ball that is neither flying nor settling: hand height when the sport carries by
    // hand and some player is within reach, else the ground.
    double restHeight(Point2 point) const {
        if (!_anchors.handCarry) {
            return 0.0;
        }
        for (const Actor* player : _players) {
            const BoardPose& pose = _poses[_poseIndex.at(player->id)].second;
            if (_metric.metres(pose.point, point) <= kHandReachM) {
                return _anchors.handCarryHeightM;
            }
        }
        return 0.0;
    }

    int naturalMs(const MovementIntent& movement, bool automatic) const {
        // An automatic phase plans at 85 % of top speed, 6.8 m/s for a top of 8, while an authored
        // one may use the full speed before it has to be stretched.
        const double top = _motion.maxSpeed(movement.style()) * (automatic ? 0.85 : 1.0);
        const int ms = LocomotionSolver::minimumDurationMs(_motion.accelerationMps2, _motion.decelerationMps2,
                                                           _metric.along(movement.path()), top);
        // Even a very short carry takes 600 ms.
        return movement.carriesBall() ? std::max(ms, 600) : ms;
    }

    // Fills the state in order of need: the intents are sorted out, end heights set, flight times
    // derived from them, the schedule fitted, and last the runs solved over their scheduled
    // windows.
    void prepare(PhaseState& state) {
        const Phase& phase = *state.phase;
        for (const IntentPtr& intent : phase.intents) {
            const auto* movement = dynamic_cast<const MovementIntent*>(intent.get());
            if (movement == nullptr) {
                continue;
            }
            if (_ballActorId && movement->actorId() == *_ballActorId) {
                // Only the ball's first movement counts; a later one is dropped here rather than
                // treated as a player's run.
                if (state.ballPath == nullptr) {
                    state.ballPath = movement;
                }
            } else if (isActor(movement->actorId())) {
                // Movements of unknown actors are not scheduled, though their ids still enter
                // baseIntents below.
                state.movements.push_back(movement);
                if (state.carrierRun == nullptr && movement->carriesBall()) {
                    state.carrierRun = movement;
                }
            }
        }
        for (const IntentPtr& intent : phase.intents) {
            if (dynamic_cast<const BallActionIntent*>(intent.get()) == nullptr) {
                state.baseIntents.push_back(intent->id());
            }
        }
        state.actions = SimulationEngine::detail::orderedActions(phase);
        for (std::size_t i = 1; i < state.actions.size(); ++i) {
            // Steps are compared as the scheduler sees them, so 0 and 1 clash. A phase gets one
            // such diagnostic, naming the later action of the first clashing pair.
            if (std::max(state.actions[i]->step(), 1) == std::max(state.actions[i - 1]->step(), 1)) {
                TacticDiagnostic diagnostic;
                diagnostic.id = phase.id + "-possession";
                diagnostic.category = DiagnosticCategory::possession;
                diagnostic.messageKey = "two-ball-actions";
                diagnostic.intentId = state.actions[i]->id();
                diagnostic.phaseId = phase.id;
                _diagnostics.push_back(std::move(diagnostic));
                break;
            }
        }
        for (const BallActionIntent* action : state.actions) {
            state.endHeights.push_back(SimulationEngine::detail::endHeight(*action, _profile));
        }
        state.automatic = phase.durationMs < 1;

        std::vector<int> natural;
        std::vector<int> fastest;
        for (std::size_t i = 0; i < state.actions.size(); ++i) {
            const BallActionIntent& action = *state.actions[i];
            // An action starts at the height where the one before leaves the ball; the first takes
            // the height left by the previous phase.
            const double startHeight = i == 0 ? _ball.heightM : state.endHeights[i - 1];
            const double speed = action.family() == BallActionFamily::shot ? _motion.shotSpeedMps : _motion.passSpeedMps;
            const double swerve = SimulationEngine::detail::swerveFor(
                action, action.origin(), action.target(), _goalCentres, _metric.widthM, _metric.lengthM);
            const double seconds = SimulationEngine::detail::flightSeconds(action, startHeight, speed, swerve,
                                                                           _metric.widthM, _metric.lengthM);
            // The straight distance at the maximum ball speed, 500 ms for 20 m at 40 m/s, but
            // capped at the natural time so that fitFlights has a valid range to search.
            const double quickest =
                std::min(seconds, _metric.metres(action.origin(), action.target()) / _motion.maxBallSpeedMps);
            natural.push_back(ceilMs(seconds));
            fastest.push_back(ceilMs(quickest));
        }
        int ballPathMs = 0;
        if (state.ballPath != nullptr && state.ballPath->path().size() >= 2) {
            ballPathMs = static_cast<int>(
                std::ceil(_metric.along(state.ballPath->path()) / _motion.passSpeedMps * 1000.0));
        }
        int tailMs = 0;
        if (!state.actions.empty() && !state.actions.back()->receiverId()) {
            // A ball that ends high needs longer to settle: the fall from 2 m and the two bounces
            // of settleHeight take about 1.0 s, which fits into 1600 ms.
            tailMs = state.endHeights.back() > 1.0 ? 1600 : 350;
        }
        const bool automatic = state.automatic;
        const auto naturalOf = [this, automatic](const MovementIntent& movement) { return naturalMs(movement, automatic); };
        // Wraps build so that only the flight times differ between the attempts of fitFlights.
        const auto scheduleWith = [&](const std::vector<int>& flights) {
            return PhaseSchedule::build(state.actions, _motion.relayGapMs, ballPathMs, flights, _motion.controlMs,
                                        state.movements, naturalOf, _motion.releaseMs, phase.durationMs, tailMs,
                                        SimulationClock::bakeStepMs());
        };
        state.schedule =
            SimulationEngine::detail::fitFlights(scheduleWith, fastest, natural, phase.durationMs);
        checkOverProfile(state);

        for (const MovementIntent* movement : state.movements) {
            const IntentSpan span = state.schedule.movementSpans.at(movement->id());
            // Solved over the scheduled window, not the natural time, so a run that was given more
            // time is spread over all of it. An empty window still gets 1 ms.
            Run run{movement, span,
                    LocomotionSolver::along(std::max(span.endMs - span.startMs, 1), movement->path(), _motion,
                                            SimulationClock::locomotionStepMs(), movement->style(), _metric.lengthM,
                                            _metric.widthM)};
            // The search keeps actors in order of their first movement, so the order in which
            // players are moved does not depend on a hash.
            auto actor = std::find_if(state.runs.begin(), state.runs.end(),
                                      [&](const auto& entry) { return entry.first == movement->actorId(); });
            if (actor == state.runs.end()) {
                state.runs.emplace_back(movement->actorId(), std::vector<Run>{});
                actor = std::prev(state.runs.end());
            }
            actor->second.push_back(std::move(run));
        }
        for (auto& [actorId, runs] : state.runs) {
            // runInForce and positionOf rely on this order. Being stable, the sort leaves runs
            // with equal starts in document order, and the later of them is the one in force.
            std::stable_sort(runs.begin(), runs.end(),
                             [](const Run& a, const Run& b) { return a.span.startMs < b.span.startMs; });
        }
    }

    void checkOverProfile(const PhaseState& state) {
        const int authored = state.phase->durationMs;
        const int required = state.schedule.requiredMs;
        // An overrun of up to 100 ms brings no diagnostic.
        if (!state.schedule.stretchedFrom(authored) || required - authored <= 100) {
            return;
        }
        const int stretch = SimulationEngine::suggestedStretchMs(required);
        for (const MovementIntent* movement : state.movements) {
            const IntentSpan span = state.schedule.movementSpans.at(movement->id());
            // A movement that ends within the authored length did not cause the overrun and is
            // passed over.
            if (span.endMs <= authored && span.endMs != required) {
                continue;
            }
            const double top = _motion.maxSpeed(movement->style());
            TacticDiagnostic diagnostic;
            diagnostic.id = movement->id() + "-capability";
            diagnostic.category = DiagnosticCategory::capability;
            diagnostic.messageKey = "over-profile";
            diagnostic.actorId = movement->actorId();
            diagnostic.intentId = movement->id();
            diagnostic.phaseId = state.phase->id;
            // Scales the top speed by the overrun: 2000 ms authored, 3000 required and a top of 8
            // m/s report 12 m/s. The division is sound because stretchedFrom demands an authored
            // length above 0.
            diagnostic.data["requiredSpeedMs"] = static_cast<double>(required) / authored * top;
            diagnostic.data["maxSpeedMs"] = top;
            diagnostic.data["currentMs"] = authored;
            diagnostic.data["requiredMs"] = required;
            diagnostic.data["style"] = std::string(sports::name(movement->style()));
            diagnostic.suggestedFix = SuggestedFix{"Stretch this frame", stretch};
            _diagnostics.push_back(std::move(diagnostic));
        }
    }

    // --- Sampling -------------------------------------------------------------------------------

    const std::vector<Run>* runsOf(const PhaseState& state, const std::string& actorId) const {
        for (const auto& [id, runs] : state.runs) {
            if (id == actorId) {
                return &runs;
            }
        }
        return nullptr;
    }

    /// The last run whose window has started by t, or null.
    static const Run* runInForce(const std::vector<Run>& runs, int t) {
        // Needs the runs sorted by start. A finished run stays in force until the next one begins.
        const Run* found = nullptr;
        for (const Run& run : runs) {
            if (run.span.startMs <= t) {
                found = &run;
            }
        }
        return found;
    }

    // An empty result tells the callers to keep what they have: the actor has no runs, or the run
    // that decides has no points.
    std::optional<Point2> positionOf(const PhaseState& state, const std::string& actorId, int t) const {
        const std::vector<Run>* runs = runsOf(state, actorId);
        if (runs == nullptr || runs->empty()) {
            return std::nullopt;
        }
        if (const Run* run = runInForce(*runs, t)) {
            // A movement without a route leaves the actor where it stands rather than at a corner.
            if (run->locomotion.points.empty()) {
                return std::nullopt;
            }
            return run->locomotion.at(t - run->span.startMs);
        }
        const std::vector<Point2>& path = runs->front().intent->path();
        if (path.empty()) {
            return std::nullopt;
        }
        // Before its first window opens the actor waits at the start of its first path, so a path
        // that begins elsewhere moves it there with the first sample.
        return path.front();
    }

    const Run* carryAt(const PhaseState& state, const std::string& actorId, int t) const {
        const std::vector<Run>* runs = runsOf(state, actorId);
        if (runs == nullptr) {
            return nullptr;
        }
        const Run* found = nullptr;
        for (const Run& run : *runs) {
            // Both ends count, so when one carry ends at the very moment the next begins, the
            // later one is chosen.
            if (run.intent->carriesBall() && run.span.startMs <= t && t <= run.span.endMs) {
                found = &run;
            }
        }
        return found;
    }

    void rideHolder(const PhaseState& state, const std::string& holder, int t) {
        const BoardPose* pose = currentPose(holder);
        if (pose == nullptr) {
            return;
        }
        // The ball turns with its holder, and the rotation is done in metres because the axes
        // differ in scale. On a 68 by 105 pitch an offset of (0.01, 0) is 0.68 m; after a turn of
        // 90 degrees it is (0, 0.0065).
        const double turn = (pose->rotationDeg - state.referenceRotation) / kDegPerRad;
        const double ox = state.ballOffset.x * _metric.widthM;
        const double oy = state.ballOffset.y * _metric.lengthM;
        const Point2 held{pose->point.x + (ox * std::cos(turn) - oy * std::sin(turn)) / _metric.widthM,
                          pose->point.y + (ox * std::sin(turn) + oy * std::cos(turn)) / _metric.lengthM};
        CarrySample sample{held, 0.0};
        BallHandling handling = BallHandling::held;
        if (_carryStyle == BallCarryStyle::bounceDribble) {
            // A bounce dribble lasts from the last arrival to the next action or the end of the
            // phase, whether or not the holder has a carrying run.
            const int next = state.currentAction + 1;
            const int end = next < static_cast<int>(state.actions.size())
                                ? state.schedule.actionSpans[static_cast<std::size_t>(next)].startMs
                                : state.schedule.requiredMs;
            // At least 1 ms, as the length is a divisor below.
            const int length = std::max(1, end - state.carryStartMs);
            const int elapsed = std::clamp(t - state.carryStartMs, 0, length);
            sample = CarrySolver::sample(held, BallCarryStyle::bounceDribble, length / 1000.0, elapsed / 1000.0,
                                         _anchors.handCarryHeightM, 0.0, static_cast<double>(elapsed) / length);
            // With an end of 2000 the ball is dribbled before 1820 and gathered from then on.
            handling = t < end - kGatherMs ? BallHandling::dribble : BallHandling::gather;
        } else {
            const Run* carry = carryAt(state, holder, t);
            const int windowMs = carry == nullptr ? 0 : carry->span.endMs - carry->span.startMs;
            // Outside a carry, or in one with an empty window, the ball is held at its offset from
            // the player.
            if (carry == nullptr || t < carry->span.startMs || windowMs < 1) {
                sample = {held, restHeight(held)};
            } else {
                const int elapsed = t - carry->span.startMs;
                // This case follows the solved run itself, at the fractional index for the elapsed
                // time; other carries use the window, the path's length and the holder's heading.
                if (carry->intent->runWithBall() && _carryStyle == BallCarryStyle::footClose) {
                    sample = CarrySolver::running(held, carry->locomotion.points, _metric.lengthM,
                                                  carry->locomotion.indexAt(elapsed),
                                                  _doc.sportId == "futsal" ? 2.5 : 4.5, _metric.widthM);
                } else {
                    sample = CarrySolver::sample(
                        held, _carryStyle, windowMs / 1000.0, elapsed / 1000.0, _anchors.handCarryHeightM,
                        _metric.along(carry->intent->path()),
                        std::clamp(static_cast<double>(elapsed) / windowMs, 0.0, 1.0),
                        {pose->rotationDeg / kDegPerRad, _metric.lengthM, _metric.widthM});
                }
                const bool gathering = t >= carry->span.endMs - kGatherMs;
                handling = gathering                                   ? BallHandling::gather
                           : _carryStyle == BallCarryStyle::carried ? BallHandling::carried
                                                                      : BallHandling::dribble;
            }
        }
        // Spin is left at 0 here because emit works it out from the previous sample.
        _ball = {sample.point, sample.heightM, 0.0, handling, holder};
    }

    // Height of a ball that nobody receives: a fall from the last action's end height, two
    // bounces, then the ground. Needs at least one action, and reads the window's end as the
    // moment the fall begins.
    double settleHeight(const PhaseState& state, int t) const {
        const double h0 = state.endHeights.back();
        double s = (t - state.schedule.actionSpans.back().endMs) / 1000.0;
        if (h0 <= 0.0 || s >= state.schedule.tailMs / 1000.0) {
            return 0.0;
        }
        s = std::max(s, 0.0);
        // Time to fall h0 from a downward speed of 1.8 m/s, the positive root of h0 = 1.8 s +
        // 4.905 s². From 2 m it is 0.481 s.
        const double fall = (std::sqrt(19.62 * h0 + 3.24) - 1.8) / 9.81;
        if (s <= fall) {
            return std::max(0.0, h0 - 1.8 * s - 9.81 * s * s / 2.0);
        }
        // The ball rebounds with 0.3 of its landing speed. After a fall from 2 m, 6.52 m/s becomes
        // 1.96, so the first bounce lasts 0.40 s and rises to about 0.2 m.
        double v = 0.3 * (9.81 * fall + 1.8);
        s -= fall;
        for (int bounce = 0; bounce < 2; ++bounce) {
            const double lasts = 2.0 * v / 9.81;
            // Past this bounce: its time is taken off, so that s counts from the start of the
            // next, weaker one.
            if (s > lasts) {
                s -= lasts;
                v *= 0.3;
                continue;
            }
            const double height = v * s - 9.81 * s * s / 2.0;
            return height > 0.0 ? height : 0.0;
        }
        return 0.0;
    }

    // Chooses who has the ball when the phase opens: the first action's actor, or without actions
    // the first carrier, if near enough. It must run before the first step, because launch and
    // moveBall read the holder and offset set here.
    void startHolder(PhaseState& state) {
        std::optional<std::string> candidate;
        if (!state.actions.empty()) {
            candidate = state.actions.front()->actorId();
        } else if (state.carrierRun != nullptr) {
            candidate = state.carrierRun->actorId();
        }
        if (candidate) {
            const BoardPose* pose = currentPose(*candidate);
            if (pose == nullptr || _metric.metres(pose->point, _ball.position) > kHolderReachM) {
                candidate.reset();
            }
        }
        // A bounce dribble needs a hand on the ball, so a player within reach takes it up even
        // when no intent names one, unless the ball has a path of its own.
        if (!candidate && _carryStyle == BallCarryStyle::bounceDribble && _ballActorId && state.ballPath == nullptr) {
            double best = kHandReachM;
            for (const Actor* player : _players) {
                const double distance = _metric.metres(currentPose(player->id)->point, _ball.position);
                // An equal distance replaces the earlier candidate, so ties go to the player
                // listed last.
                if (distance <= best) {
                    best = distance;
                    candidate = player->id;
                }
            }
        }
        state.holder = candidate;
        if (const BoardPose* pose = candidate ? currentPose(*candidate) : nullptr) {
            // Recording the offset lets the ball keep its place beside the player instead of
            // jumping onto the player's point.
            state.ballOffset = _ball.position - pose->point;
            state.referenceRotation = pose->rotationDeg;
        }
        state.intents = state.baseIntents;
        state.ballAtStart = _ball.position;
    }

    void movePlayers(const PhaseState& state, int t, int timelineMs) {
        // Measured from the last sample written, so this must run before emit. A shortened closing
        // step allows less turn: 1 ms gives 0.24 degrees.
        const double sinceLastS = (timelineMs - _timeline.samples.back().t) / 1000.0;
        const double maxTurn = kTurnDegPerS * sinceLastS;
        for (const auto& [actorId, runs] : state.runs) {
            const std::optional<Point2> p = positionOf(state, actorId, t);
            BoardPose* pose = currentPose(actorId);
            if (!p || pose == nullptr) {
                continue;
            }
            // Below about 0.01 mm the direction would be rounding noise, so the rotation is kept.
            if (_metric.squared(pose->point, *p) > 1e-10) {
                const double dx = (p->x - pose->point.x) * _metric.widthM;
                const double dy = (p->y - pose->point.y) * _metric.lengthM;
                const Run* inForce = runInForce(runs, t);
                if (inForce == nullptr) {
                    inForce = &runs.front();
                }
                double heading = std::atan2(dy, dx) * kDegPerRad;
                // A backpedalling player faces away from the direction of travel.
                if (inForce->intent->style() == MovementStyle::backpedal) {
                    heading += 180.0;
                }
                // Wraps the difference into -180 to 180 so that the player turns the short way: a
                // heading of 170 seen from -170 gives -20, not 340.
                const double turn = positiveModulo(heading - pose->rotationDeg + 180.0, 360.0) - 180.0;
                pose->rotationDeg += std::clamp(turn, -maxTurn, maxTurn);
            }
            // Written last, since the heading above is taken from the old point to the new one.
            pose->point = *p;
        }
    }

    // Starts the next ball action once its window has opened, at most one per sample. It runs
    // after movePlayers, to see the poses at t, and before moveBall, which puts the ball on the
    // new flight in the same sample.
    void launch(PhaseState& state, int t) {
        const int next = state.currentAction + 1;
        if (next >= static_cast<int>(state.actions.size())) {
            return;
        }
        const IntentSpan window = state.schedule.actionSpans[static_cast<std::size_t>(next)];
        if (t < window.startMs) {
            return;
        }
        const BallActionIntent& action = *state.actions[static_cast<std::size_t>(next)];
        const bool handSport =
            _carryStyle == BallCarryStyle::bounceDribble || _carryStyle == BallCarryStyle::heldOrBounce;
        if (handSport && state.holder && *state.holder == action.actorId()) {
            // Brings the ball to its state at the release. This must precede the change of
            // currentAction, from which rideHolder finds the end of the dribble.
            rideHolder(state, *state.holder, window.startMs);
        }
        state.currentAction = next;
        // The window's start rather than t, which may lie up to a step later: with a start at 805
        // and a sample at 825 the flight is already 20 ms old.
        state.launchMs = window.startMs;

        bool passerRunning = false;
        if (const std::vector<Run>* runs = runsOf(state, action.actorId())) {
            passerRunning = std::any_of(runs->begin(), runs->end(), [t](const Run& run) { return run.span.startMs < t; });
        }
        // The authored origin serves only for the phase's first action when the passer has not set
        // off; in other cases it could make the ball jump away from where it is.
        const Point2 origin = next > 0 || passerRunning ? _ball.position : action.origin();
        // Set at launch already. moveBall gives a flight precedence, so the receiver takes the
        // ball only when the flight is over.
        state.holder = action.receiverId();
        Point2 target = action.target();
        if (action.receiverId()) {
            // Aims at where the receiver's runs put that player at the arrival; the authored
            // target stays when they give no position.
            if (const std::optional<Point2> at = positionOf(state, *action.receiverId(), window.endMs)) {
                target = *at;
            }
        }
        const double launchHeight = action.startHeightM() > 0.0 ? action.startHeightM() : _ball.heightM;
        const double endHeight = state.endHeights[static_cast<std::size_t>(next)];
        // A ball that stays on the ground from launch to end gets the higher drag below.
        const bool flat = action.apexM() <= 0.05 && launchHeight <= 0.05 && endHeight <= 0.05;
        const bool shot = action.family() == BallActionFamily::shot;
        const bool lastWithoutReceiver = next + 1 == static_cast<int>(state.actions.size()) && !action.receiverId();

        BallFlightRequest request;
        request.durationMs = std::max(1, window.endMs - window.startMs);
        // Passes are sent without obstacles, so only a shot can strike one.
        if (shot) {
            request.obstacles = _obstacles;
        }
        request.origin = origin;
        // Must match the case in which moveBall lets the ball settle: the last action, with no
        // receiver.
        request.settleMs = shot && lastWithoutReceiver ? state.schedule.tailMs : 0;
        request.stepMs = SimulationClock::ballStepMs();
        request.target = target;
        request.ballRadiusM = _ballRadiusM;
        request.liftExponent = shot && action.trajectory() == TrajectoryPreset::driven ? 1.35 : 1.0;
        request.drag = flat ? 0.55 : 0.15;
        request.endHeightM = endHeight;
        request.lengthM = _metric.lengthM;
        request.widthM = _metric.widthM;
        request.apexM = action.apexM();
        request.startHeightM = launchHeight;
        request.swerveM = SimulationEngine::detail::swerveFor(action, origin, target, _goalCentres,
                                                              _metric.widthM, _metric.lengthM);
        state.flight = BallSolver::gravityArc(request);

        state.carryStartMs = window.endMs;
        // A received ball sits on the receiver's own point; with a zero offset later turns do not
        // shift it.
        state.ballOffset = {0.0, 0.0};
        const BoardPose* receiver = action.receiverId() ? currentPose(*action.receiverId()) : nullptr;
        state.referenceRotation = receiver != nullptr ? receiver->rotationDeg : 0.0;
        state.intents = state.baseIntents;
        state.intents.push_back(action.id());
    }

    // The first case that holds decides: a flight, then settling, then a holder, then a loose
    // ball. share is the part of the phase that has passed, from 0 to 1.
    void moveBall(PhaseState& state, int t, double share) {
        if (state.flight && !state.flight->points.empty()) {
            const BallFlight& flight = *state.flight;
            const double f = std::clamp(static_cast<double>(t - state.launchMs) / std::max(1, flight.durationMs), 0.0, 1.0);
            const auto [point, height] = flight.at(f);
            _ball = {point, height, 0.0, BallHandling::flight, std::nullopt};
            // From the contact on, the action's id is no longer listed in the samples.
            if (flight.contactAt && f >= *flight.contactAt) {
                state.intents = state.baseIntents;
            }
            // This sample still shows the end of the flight; settling or the receiver takes over
            // with the next one.
            if (f >= 1.0) {
                state.lastFlightStruck = flight.contactAt.has_value();
                state.flight.reset();
            }
            return;
        }
        const bool lastLaunched =
            !state.actions.empty() && state.currentAction + 1 == static_cast<int>(state.actions.size());
        // A ball that struck something does not settle, because settleHeight starts from the
        // action's planned end height.
        if (lastLaunched && !state.actions.back()->receiverId() && !state.lastFlightStruck &&
            state.schedule.tailMs >= 1) {
            _ball = {_ball.position, settleHeight(state, t), 0.0, BallHandling::settling, std::nullopt};
            state.intents = state.baseIntents;
            return;
        }
        if (state.holder && currentPose(*state.holder) != nullptr) {
            rideHolder(state, *state.holder, t);
            state.intents = state.baseIntents;
            return;
        }
        Point2 position = _ball.position;
        if (state.ballPath != nullptr && state.ballPath->path().size() >= 2) {
            const Point2 end = state.ballPath->path().back();
            // The ball reaches the path's end with the phase's last sample, where share is 1.
            position = state.ballAtStart + (end - state.ballAtStart) * share;
        }
        _ball = {position, restHeight(position), 0.0, BallHandling::loose, std::nullopt};
    }

    /// Prepares and samples one phase; returns its required length.
    int bakePhase(const Phase& phase, int phaseStart) {
        PhaseState state;
        state.phase = &phase;
        prepare(state);
        const int required = state.schedule.requiredMs;
        // Happens for an automatic phase with nothing to time; an authored length makes required
        // positive.
        if (required <= 0) {
            return 0;
        }
        startHolder(state);
        const int step = SimulationClock::bakeStepMs();
        // Starts at one step, since time 0 is already the last sample of the phase before or the
        // opening one. The closing step is cut to fit: a length of 100 is sampled at 33, 66, 99
        // and 100.
        for (int t = step;; t += step) {
            if (t >= required) {
                t = required;
            }
            const int timelineMs = phaseStart + t;
            const double share = std::clamp(static_cast<double>(t) / required, 0.0, 1.0);
            movePlayers(state, t, timelineMs);
            launch(state, t);
            moveBall(state, t, share);
            emit(timelineMs, state.intents);
            if (t == required) {
                break;
            }
        }
        return required;
    }

    // Completes the ball's spin, copies the ball into its actor's pose and stores the sample. Spin
    // builds on the previous sample, so one call per step is assumed.
    void emit(int timelineMs, const std::vector<std::string>& intents) {
        double spin = 0.0;
        if (!_timeline.samples.empty()) {
            const BakedBallState& last = _timeline.samples.back().ball;
            spin = last.spin;
            // In the hand or being gathered the ball does not roll, so the spin stays as it was.
            if (_ball.handling != BallHandling::held && _ball.handling != BallHandling::carried &&
                _ball.handling != BallHandling::gather) {
                // Radians: distance over radius, with height change weighted by 0.35. A ball of
                // radius 0.11 that moves 0.33 m adds 3. The floor of 0.05 keeps a tiny or zero
                // radius from blowing up the result.
                spin += (_metric.metres(last.position, _ball.position) + 0.35 * std::fabs(_ball.heightM - last.heightM)) /
                        std::max(_ballRadiusM, 0.05);
            }
        }
        _ball.spin = spin;
        // Done before the poses are copied below, so that a sample's ball pose and ball state
        // agree.
        if (_ballActorId) {
            BoardPose& pose = _poses[_poseIndex.at(*_ballActorId)].second;
            pose.point = _ball.position;
            pose.rotationDeg = spin * kDegPerRad;
            pose.heightM = _ball.heightM;
        }
        if (_keepHistory || _timeline.samples.empty()) {
            _timeline.samples.push_back({timelineMs, _poses, _ball, std::nullopt, intents});
            return;
        }
        // Only the latest sample is read back: assigning over it reuses its buffers, so a bake of
        // many samples allocates no more than one.
        BakedSample& latest = _timeline.samples.back();
        latest.t = timelineMs;
        latest.poses = _poses;
        latest.ball = _ball;
        latest.intents = intents;
    }

    bool _keepHistory;

    // Refers into the plan, which must therefore outlive this object; so does the profile
    // reference below.
    const TacticDocument& _doc;
    const sports::SportProfile& _profile;
    const sports::SportMotionProfile& _motion;
    sports::AnchorSpec _anchors;
    BallCarryStyle _carryStyle;
    Metric _metric;
    // Owns the lists that the two references below refer to, and must be declared before them. A
    // copied Bake would still refer to the lists of the object it was copied from.
    SportGeometry _geometry;
    const std::vector<BallObstaclePtr>& _obstacles;
    const std::vector<Vec3>& _goalCentres;
    double _ballRadiusM;
    // Empty when no actor is flagged as a ball; the ball is then simulated without a pose of its
    // own.
    std::optional<std::string> _ballActorId;
    std::vector<const Actor*> _players;
    /// Current poses in actor order; the index only finds them and is never iterated.
    std::vector<std::pair<std::string, BoardPose>> _poses;
    std::unordered_map<std::string, std::size_t> _poseIndex;
    BakedBallState _ball;
    BakedTimeline _timeline;
    std::vector<TacticDiagnostic> _diagnostics;
};

}  // namespace

BakeResult SimulationEngine::bake(const CompiledPlan& plan) {
    return Bake(plan, true).run();
}

// Goes through the same steps as bake, so the sample equals the last one there; the diagnostics
// are dropped.
BakedSample SimulationEngine::bakeLast(const CompiledPlan& plan) {
    return Bake(plan, false).runToEnd();
}

// Rounds up to whole 100 ms and to at least 200, so the suggested length is not shorter than
// required: 2013 gives 2100.
int SimulationEngine::suggestedStretchMs(int requiredMs) {
    const int rounded = static_cast<int>(std::ceil(requiredMs / 100.0)) * 100;
    return std::max(200, rounded);
}

// The order agrees with the sort in PhaseSchedule::build: a step below 1 counts as 1, and equal
// steps keep the document's order. The schedule takes the last entry as the phase's closing
// action.
std::vector<const BallActionIntent*> SimulationEngine::detail::orderedActions(const Phase& phase) {
    std::vector<const BallActionIntent*> actions;
    for (const IntentPtr& intent : phase.intents) {
        if (const auto* action = dynamic_cast<const BallActionIntent*>(intent.get())) {
            actions.push_back(action);
        }
    }
    std::stable_sort(actions.begin(), actions.end(), [](const BallActionIntent* a, const BallActionIntent* b) {
        return std::max(a->step(), 1) < std::max(b->step(), 1);
    });
    return actions;
}

double SimulationEngine::detail::endHeight(const BallActionIntent& action,
                                           const sports::SportProfile& profile) {
    // A basketball shot without an end height of its own ends at 3.05 m, with or without a
    // receiver.
    if (action.family() == BallActionFamily::shot && profile.id() == "basketball") {
        return action.endHeightM() > 0.0 ? action.endHeightM() : 3.05;
    }
    // Without a receiver the authored height stands, even 0. A received ball with no height set
    // ends at the sport's hand-carry height.
    if (action.endHeightM() > 0.0 || !action.receiverId()) {
        return action.endHeightM();
    }
    return sports::SportProfileAdvanced::anchors(profile).handCarryHeightM;
}

// Signed sideways bend of a curling ball in metres; 0 for other trajectories, for a sport without
// goals and for a flight of no length.
double SimulationEngine::detail::swerveFor(const BallActionIntent& action, Point2 origin, Point2 target,
                                           const std::vector<Vec3>& goalCentres, double widthM,
                                           double lengthM) {
    if (action.trajectory() != TrajectoryPreset::curling || goalCentres.empty()) {
        return 0.0;
    }
    const double dx = (target.x - origin.x) * widthM;
    const double dy = (target.y - origin.y) * lengthM;
    const double distance = std::sqrt(dx * dx + dy * dy);
    if (distance < 1e-6) {
        return 0.0;
    }
    // 5 % of the distance within limits: 20 m bends by 1 m, 4 m by 0.3 and 40 m by 1.5.
    const double size = std::clamp(distance * 0.05, 0.3, 1.5);
    // Unit normal of the flight line; the length test above keeps the division away from zero.
    const double nx = -dy / distance;
    const double ny = dx / distance;
    const double mx = (origin.x + target.x) / 2.0 * widthM;
    const double my = (origin.y + target.y) / 2.0 * lengthM;
    const Vec3* nearest = nullptr;
    double best = 0.0;
    for (const Vec3& centre : goalCentres) {
        const double gap = (centre.x - mx) * (centre.x - mx) + (centre.y - my) * (centre.y - my);
        if (nearest == nullptr || gap < best) {
            nearest = &centre;
            best = gap;
        }
    }
    // The sign depends on the side of the line on which the goal nearest its midpoint lies:
    // negative when the goal is on the normal's side. nearest is set, as the list was found not
    // empty.
    return (nearest->x - mx) * nx + (nearest->y - my) * ny > 0.0 ? -size : size;
}

// The longer of two times: travelling the curved path at the given speed, and rising to the apex
// and falling back under gravity. A high ball is thus not hurried through its arc.
double SimulationEngine::detail::flightSeconds(const BallActionIntent& action, double startHeightM,
                                               double speedMps, double swerveM, double widthM,
                                               double lengthM) {
    const double dx = (action.target().x - action.origin().x) * widthM;
    const double dy = (action.target().y - action.origin().y) * lengthM;
    const double distance = std::sqrt(dx * dx + dy * dy);
    // Length of a shallow parabola that bends by swerveM: 20 m with a bend of 1 m gives 20.13. No
    // distance means no travel, which also avoids dividing by zero.
    const double travelled = distance > 0.0 ? distance + 8.0 * swerveM * swerveM / (3.0 * distance) : 0.0;
    const double launch = action.startHeightM() > 0.0 ? action.startHeightM() : startHeightM;
    const double rise = std::max(action.apexM() - launch, 0.0);
    // Up and down again take equal times: a rise of 2 m hangs for 1.28 s, longer than 20 m at 20
    // m/s.
    const double hang = rise > 0.0 ? 2.0 * std::sqrt(2.0 * rise / 9.81) : 0.0;
    return std::max(hang, travelled / speedMps);
}

// Speeds up the flights just enough for the phase to fit its authored length. Natural times are
// kept if they fit or the length is automatic; if even the fastest do not fit, the fastest
// schedule is returned and the phase is longer than authored. Both lists need one entry per action
// in the same order.
PhaseSchedule SimulationEngine::detail::fitFlights(
    const std::function<PhaseSchedule(const std::vector<int>&)>& scheduleWith,
    const std::vector<int>& fastestMs, const std::vector<int>& naturalMs, int authoredMs) {
    PhaseSchedule schedule = scheduleWith(naturalMs);
    if (authoredMs < 1 || naturalMs.empty() || authoredMs >= schedule.naturalMs) {
        return schedule;
    }
    PhaseSchedule best = scheduleWith(fastestMs);
    if (authoredMs < best.naturalMs) {
        return best;
    }
    // share runs from natural flights at 0, known not to fit, to the fastest at 1, known to fit.
    // Halving eight times narrows the gap to 1/256, assuming that shorter flights do not lengthen
    // the schedule.
    double low = 0.0;
    double high = 1.0;
    for (int round = 0; round < 8; ++round) {
        const double share = (low + high) / 2.0;
        std::vector<int> flights(naturalMs.size());
        for (std::size_t j = 0; j < flights.size(); ++j) {
            // With 1000 natural and 600 fastest a share of 0.5 gives 800.
            flights[j] = static_cast<int>(std::round(fastestMs[j] + (naturalMs[j] - fastestMs[j]) * (1.0 - share)));
        }
        PhaseSchedule tried = scheduleWith(flights);
        if (authoredMs < tried.naturalMs) {
            low = share;
        } else {
            // Only schedules that fit are kept, so the result is the one with the slowest flights
            // found to fit.
            best = std::move(tried);
            high = share;
        }
    }
    return best;
}

}  // namespace corvane::tactics
