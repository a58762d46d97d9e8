#pragma once

#include <optional>
#include <string_view>

#include "features/tactics/domain/arrows/arrow_lift.h"

namespace corvane::tactics {

/// What an arrow is, stored in `kind` under its name. Pass and shoot are the ball flights.
enum class LineKind { run, pass, shoot, dribble, runWithBall };

/// How a line is drawn. `dotted` is no kind's default; a stored arrow's stroke follows its kind.
enum class LineStroke { solid, dash, dotted, wavy };

/// The stored text of a kind ("run", "runWithBall", …).
std::string_view nameOf(LineKind kind);
/// The stored text of a stroke ("solid", "dash", "dotted", "wavy").
std::string_view nameOf(LineStroke stroke);
/// The kind of an exact, case-sensitive stored text; every other text is a run.
LineKind lineKindFromStored(std::string_view text);

/// The kind's default stroke: dash for runs and runs with the ball, solid for flights, wavy for
/// dribbles.
constexpr LineStroke stroke(LineKind kind) {
    switch (kind) {
        case LineKind::pass:
        case LineKind::shoot:
            return LineStroke::solid;
        case LineKind::dribble:
            return LineStroke::wavy;
        case LineKind::run:
        case LineKind::runWithBall:
            break;
    }
    return LineStroke::dash;
}

/// The kind occupies the player's movement slot.
constexpr bool fillsMovement(LineKind kind) {
    return kind == LineKind::run || kind == LineKind::dribble || kind == LineKind::runWithBall;
}

/// The kind involves the ball, by a flight or a carry.
constexpr bool fillsBall(LineKind kind) { return kind != LineKind::run; }

/// The player keeps the ball while moving.
constexpr bool carriesBall(LineKind kind) { return kind == LineKind::dribble || kind == LineKind::runWithBall; }

/// Pass or shoot.
constexpr bool isBallFlightKind(LineKind kind) { return kind == LineKind::pass || kind == LineKind::shoot; }

/// The lift a kind may carry: a flight's lift clamped, the zero lift for every other kind.
constexpr ArrowLift permittedLift(LineKind kind, const ArrowLift& lift) {
    return isBallFlightKind(kind) ? lift.clamped() : ArrowLift{};
}

}  // namespace corvane::tactics
