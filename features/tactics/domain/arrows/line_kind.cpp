/*
 * Maps line kinds and strokes to their stored names, and reads a kind back by comparing against
 * those same names.
 */
#include "features/tactics/domain/arrows/line_kind.h"

namespace corvane::tactics {

std::string_view nameOf(LineKind kind) {
    switch (kind) {
        case LineKind::pass:
            return "pass";
        case LineKind::shoot:
            return "shoot";
        case LineKind::dribble:
            return "dribble";
        case LineKind::runWithBall:
            return "runWithBall";
        case LineKind::run:
            break;
    }
    // Also the answer for a value outside the enumerators.
    return "run";
}

std::string_view nameOf(LineStroke stroke) {
    switch (stroke) {
        case LineStroke::solid:
            return "solid";
        case LineStroke::dotted:
            return "dotted";
        case LineStroke::wavy:
            return "wavy";
        case LineStroke::dash:
            break;
    }
    return "dash";
}

LineKind lineKindFromStored(std::string_view text) {
    // Run is left out because it is the fallback, so "run", "Pass" and an empty text all end
    // there. A kind missing from this list would be read back as a run.
    for (const LineKind kind : {LineKind::pass, LineKind::shoot, LineKind::runWithBall, LineKind::dribble}) {
        if (text == nameOf(kind)) {
            return kind;
        }
    }
    return LineKind::run;
}

}  // namespace corvane::tactics
