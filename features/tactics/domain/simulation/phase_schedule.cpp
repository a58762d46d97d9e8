/*
 * Turns a phase's movements and ball actions into time windows in one pass over a list sorted by
 * step. The pass works in natural times: each item starts as soon as the earlier work it depends
 * on allows, and each actor's state remembers when that player is free again. The longest chain
 * gives the natural length, which is then raised to the authored length or rounded up to whole
 * output steps. Windows are scaled last by the ratio of the two lengths, and the closing ones are
 * drawn out to fill the phase.
 */
#include "features/tactics/domain/simulation/phase_schedule.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace corvane::tactics {

namespace {

// The values are the order within a step: plain runs are placed first so that a pass can wait for
// them, carries last so that they start after the ball has been received.
enum ItemKind { movementItem = 0, ballActionItem = 1, carryItem = 2 };

struct Item {
    int step = 1;
    int kind = movementItem;
    std::size_t index = 0;
};

// The item placed last for an actor; kind -1 means none yet. It later tells whether a run is the
// actor's closing one.
struct LatestItem {
    int kind = -1;
    std::size_t index = 0;
};

struct ActorState {
    // Earliest start of the actor's next run: after the kick for a passer, after control for a
    // receiver.
    int readyMs = 0;
    std::vector<std::size_t> movements;
    LatestItem latest;
};

int scaled(int ms, double scale) {
    return static_cast<int>(std::round(ms * scale));
}

}  // namespace

std::string IntentSpan::toString() const {
    return "IntentSpan(" + std::to_string(startMs) + ".." + std::to_string(endMs) + ")";
}

std::ostream& operator<<(std::ostream& out, IntentSpan span) {
    return out << span.toString();
}

PhaseSchedule PhaseSchedule::build(const std::vector<const BallActionIntent*>& ballActions, int setupGapMs,
                                   int ballPathMs, const std::vector<int>& flightMs, int controlMs,
                                   const std::vector<const MovementIntent*>& movements,
                                   const std::function<int(const MovementIntent&)>& naturalDurationMs, int kickMs,
                                   int authoredMs, int tailMs, int stepMs) {
    std::vector<Item> items;
    items.reserve(movements.size() + ballActions.size());
    for (std::size_t i = 0; i < movements.size(); ++i) {
        items.push_back({std::max(movements[i]->step(), 1), movements[i]->carriesBall() ? carryItem : movementItem, i});
    }
    for (std::size_t i = 0; i < ballActions.size(); ++i) {
        items.push_back({std::max(ballActions[i]->step(), 1), ballActionItem, i});
    }
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return std::tie(a.step, a.kind, a.index) < std::tie(b.step, b.kind, b.index);
    });

    std::vector<int> moveStart(movements.size(), 0);
    std::vector<int> moveEnd(movements.size(), 0);
    std::vector<int> moveStep(movements.size(), 1);
    std::vector<std::optional<std::size_t>> moveMeets(movements.size());
    std::vector<int> actionStart(ballActions.size(), 0);
    std::vector<int> actionArrival(ballActions.size(), 0);
    std::map<std::string, ActorState> actors;
    bool anyArrival = false;
    int latestArrival = 0;

    for (const Item& item : items) {
        if (item.kind == ballActionItem) {
            const BallActionIntent& action = *ballActions[item.index];
            const int flight = item.index < flightMs.size() ? flightMs[item.index] : 0;
            // References into a std::map stay valid when the receiver's entry is inserted below.
            ActorState& passer = actors[action.actorId()];
            int start = anyArrival ? latestArrival + setupGapMs : 0;
            for (const std::size_t m : passer.movements) {
                // A run of the same step does not hold the pass back, so the passer may still be
                // moving when the ball leaves.
                if (moveStep[m] < item.step) {
                    start = std::max(start, moveEnd[m] + setupGapMs);
                }
            }
            ActorState* receiver = action.receiverId() ? &actors[*action.receiverId()] : nullptr;
            std::vector<std::size_t> awaited;
            if (receiver != nullptr) {
                for (const std::size_t m : receiver->movements) {
                    if (!movements[m]->carriesBall() && moveStep[m] <= item.step) {
                        // The ball must not arrive before the run ends: with a run ending at 1200
                        // and a flight of 500 the pass leaves at 700 or later.
                        start = std::max(start, moveEnd[m] - flight);
                        awaited.push_back(m);
                    }
                }
            }
            const int arrival = start + flight;
            anyArrival = true;
            latestArrival = arrival;
            for (const std::size_t m : awaited) {
                // The run and the ball end together in natural time, so the two windows must share
                // one end after scaling too.
                if (moveEnd[m] == arrival) {
                    moveMeets[m] = item.index;
                }
            }
            actionStart[item.index] = start;
            actionArrival[item.index] = arrival;
            passer.readyMs = std::max(passer.readyMs, start + kickMs);
            passer.latest = {ballActionItem, item.index};
            if (receiver != nullptr) {
                receiver->readyMs = std::max(receiver->readyMs, arrival + controlMs);
                receiver->latest = {ballActionItem, item.index};
            }
        } else {
            const MovementIntent& movement = *movements[item.index];
            ActorState& actor = actors[movement.actorId()];
            int start = actor.readyMs;
            for (const std::size_t m : actor.movements) {
                start = std::max(start, moveEnd[m]);
            }
            moveStart[item.index] = start;
            moveEnd[item.index] = start + std::max(naturalDurationMs(movement), 0);
            moveStep[item.index] = item.step;
            actor.movements.push_back(item.index);
            // Carries are recorded as movementItem too, so the test for an actor's closing run
            // covers both kinds.
            actor.latest = {movementItem, item.index};
        }
    }

    // Only the action passed last is looked at, so the caller must pass the ball actions in step
    // order.
    const bool tailApplies = !ballActions.empty() && !ballActions.back()->receiverId() && tailMs > 0;
    int natural = ballPathMs;
    for (const int end : moveEnd) {
        natural = std::max(natural, end);
    }
    for (const int arrival : actionArrival) {
        natural = std::max(natural, arrival);
    }
    if (tailApplies) {
        natural = std::max(natural, actionArrival.back() + tailMs);
    }
    int required = 0;
    if (authoredMs <= 0) {
        if (!movements.empty() || !ballActions.empty() || ballPathMs > 0) {
            natural = std::max(natural, 600);
        }
        // Rounds up to whole steps: 1000 ms with a step of 33 becomes 1023.
        required = stepMs > 0 ? (natural + stepMs - 1) / stepMs * stepMs : natural;
    } else {
        required = std::max(authoredMs, natural);
    }
    // Not below 1, as required is at least natural: windows are stretched, not squeezed. With
    // natural 1000 and authored 1500 a start at 400 moves to 600.
    const double scale = natural > 0 ? static_cast<double>(required) / natural : 1.0;

    PhaseSchedule schedule;
    schedule.requiredMs = required;
    schedule.naturalMs = natural;
    schedule.tailMs = tailApplies ? scaled(tailMs, scale) : 0;
    for (std::size_t i = 0; i < ballActions.size(); ++i) {
        schedule.actionSpans.push_back({scaled(actionStart[i], scale), scaled(actionArrival[i], scale)});
    }
    if (!ballActions.empty()) {
        const std::size_t last = ballActions.size() - 1;
        bool endsWithPhase = true;
        if (const auto& receiverId = ballActions[last]->receiverId()) {
            const auto found = actors.find(*receiverId);
            if (found != actors.end()) {
                for (const std::size_t m : found->second.movements) {
                    // A run the receiver starts after the arrival needs the rest of the phase, so
                    // the action then keeps its scaled end. An empty run that meets this very
                    // action does not count.
                    if (moveStart[m] >= actionArrival[last] && moveMeets[m] != last) {
                        endsWithPhase = false;
                    }
                }
            }
        }
        if (endsWithPhase) {
            const int end = required - schedule.tailMs;
            IntentSpan& span = schedule.actionSpans[last];
            span = {std::min(span.startMs, end), end};
        }
    }
    for (std::size_t i = 0; i < movements.size(); ++i) {
        const int start = scaled(moveStart[i], scale);
        int end = 0;
        const LatestItem latest = actors[movements[i]->actorId()].latest;
        if (moveMeets[i]) {
            // Read after the last action's window was drawn out above, so that runner and ball
            // still finish together.
            end = schedule.actionSpans[*moveMeets[i]].endMs;
        } else if (latest.kind == movementItem && latest.index == i) {
            // Nothing follows for this actor, so the run is spread up to the end of the phase.
            end = required;
        } else {
            end = scaled(moveEnd[i], scale);
        }
        // Keyed by id: of two movements with the same id the later one's window stays.
        schedule.movementSpans[movements[i]->id()] = {start, std::max(end, start)};
    }
    return schedule;
}

}  // namespace corvane::tactics
