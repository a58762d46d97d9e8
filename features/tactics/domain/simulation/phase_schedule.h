#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "features/tactics/domain/simulation/tactic_document.h"

namespace corvane::tactics {

/// A time window in ms from the start of a phase.
struct IntentSpan {
    int startMs = 0;
    int endMs = 0;

    friend bool operator==(IntentSpan, IntentSpan) = default;
    /// "IntentSpan(805..2013)".
    std::string toString() const;
};

std::ostream& operator<<(std::ostream& out, IntentSpan span);

/// The windows of a phase's movements and ball actions and the phase's length.
struct PhaseSchedule {
    /// Time left after the last ball action for the ball to come to rest, scaled; 0 when no tail applies.
    int tailMs = 0;
    /// Length of the phase, ms.
    int requiredMs = 0;
    /// Length before scaling (after the automatic minimum), ms.
    int naturalMs = 0;
    /// Window of every movement by intent id.
    std::map<std::string, IntentSpan> movementSpans;
    /// Window of every ball action, in the order passed in.
    std::vector<IntentSpan> actionSpans;

    /// Orders the work by step, chains each player's runs, holds passes back for their receivers'
    /// runs and scales everything to the authored length (or whole output steps when automatic).
    static PhaseSchedule build(const std::vector<const BallActionIntent*>& ballActions, int setupGapMs,
                               int ballPathMs, const std::vector<int>& flightMs, int controlMs,
                               const std::vector<const MovementIntent*>& movements,
                               const std::function<int(const MovementIntent&)>& naturalDurationMs, int kickMs,
                               int authoredMs, int tailMs, int stepMs);

    /// Whether the phase had to be made longer than authored.
    bool stretchedFrom(int authoredMs) const { return authoredMs > 0 && authoredMs < requiredMs; }
};

}  // namespace corvane::tactics
