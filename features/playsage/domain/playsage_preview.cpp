/*
 * Replays a plan's actions up to a stage to find player positions and the ball carrier, and turns
 * canonical pitch points into canvas pixels. Both replays begin with the plan's start values and
 * walk the actions in list order, so a later entry overrides an earlier one. For drawing, an
 * orientation and a fitted frame come together in `map`. Malformed entries are skipped or read as
 * defaults, so no plan is rejected here.
 */
#include "features/playsage/domain/playsage_preview.h"

#include <algorithm>
#include <cmath>

#include "features/playsage/domain/playsage_json.h"

namespace corvane::playsage {

namespace {

bool previewMoves(const std::string& kind) {
    return kind == "run" || kind == "dribble" || kind == "runWithBall";
}

// A missing or non-integer step counts as 0, so such an action is already done at stage 1.
long long stepOf(const OrderedJson& action) {
    return detail::integer(action, "step").value_or(0);
}

}  // namespace

// Reads only the last entry, so it relies on steps that never fall along the list, which
// `PlaysageProposal::parse` enforces: 1, 1, 2 gives 2.
int playsageLastStep(const OrderedJson& plan) {
    const OrderedJson& actions = detail::listOrEmpty(plan, "actions");
    return actions.empty() ? 0 : static_cast<int>(stepOf(actions.back()));
}

std::map<std::string, Point2> playsagePositionsAt(const OrderedJson& plan, int stage) {
    std::map<std::string, Point2> points;
    for (const OrderedJson& player : detail::listOrEmpty(plan, "players")) {
        if (const std::string* id = detail::text(player, "id")) {
            points[*id] = {detail::number(player, "x").value_or(0.0),
                           detail::number(player, "y").value_or(0.0)};
        }
    }
    for (const OrderedJson& action : detail::listOrEmpty(plan, "actions")) {
        const std::string* kind = detail::text(action, "kind");
        const std::string* actor = detail::text(action, "actorId");
        // The step test is strict: a run of step 1 leaves its actor at the old point at stage 1
        // and shows the new one from stage 2.
        if (kind == nullptr || actor == nullptr || stepOf(action) >= stage || !previewMoves(*kind)) {
            continue;
        }
        points[*actor] = {detail::number(action, "x").value_or(0.0),
                          detail::number(action, "y").value_or(0.0)};
    }
    return points;
}

std::optional<std::string> playsageBallCarrierAt(const OrderedJson& plan, int stage) {
    std::optional<std::string> carrier;
    if (const std::string* id = detail::text(plan, "ballCarrierId")) {
        carrier = *id;
    }
    for (const OrderedJson& action : detail::listOrEmpty(plan, "actions")) {
        if (stepOf(action) >= stage) {
            continue;
        }
        const std::string* kind = detail::text(action, "kind");
        if (kind != nullptr && *kind == "pass") {
            const std::string* receiver = detail::text(action, "receiverId");
            carrier = receiver ? std::optional(*receiver) : std::nullopt;
        } else if (kind != nullptr && *kind == "shoot") {
            carrier.reset();
        }
    }
    return carrier;
}

PlaysagePreviewOrientation PlaysagePreviewOrientation::of(const OrderedJson& goalReferences) {
    PlaysagePreviewOrientation orientation;
    if (!goalReferences.is_object()) {
        return orientation;
    }
    if (const OrderedJson* zeroAtTop = detail::member(goalReferences, "xZeroAtTop");
        zeroAtTop != nullptr && zeroAtTop->is_boolean()) {
        orientation.xZeroAtTop = zeroAtTop->get<bool>();
    }
    const OrderedJson* goalA = detail::member(goalReferences, "A");
    if (goalA != nullptr && goalA->is_object()) {
        orientation.goalsKnown = true;
        const auto y = detail::number(*goalA, "y");
        // Rounded to a whole number: 0.02 does not flip, 0.98 does, and a missing y leaves the
        // view unflipped.
        orientation.flip = y && std::llround(*y) != 0;
    }
    return orientation;
}

// The axes swap: (0.2, 0.9) with both flags set becomes (0.1, 0.2).
Point2 playsagePreviewPoint(Point2 canonical, bool flip, bool xZeroAtTop) {
    return {flip ? 1.0 - canonical.y : canonical.y, xZeroAtTop ? canonical.x : 1.0 - canonical.x};
}

PlaysagePreviewFrame PlaysagePreviewFrame::fit(double canvasWidth, double canvasHeight, double widthM,
                                               double lengthM, double endDepthM) {
    PlaysagePreviewFrame frame;
    frame.widthM = widthM;
    frame.lengthM = lengthM;
    // The tighter direction decides, so proportions hold, and a canvas smaller than the margins
    // gives 0 instead of a negative scale. A 1094 by 404 canvas with a 68 by 105 m pitch and no
    // end depth gives min(10, 5) = 5, left 284.5 and top 32.
    frame.scale = std::max(
        0.0, std::min((canvasWidth - 44.0) / (lengthM + 2.0 * endDepthM), (canvasHeight - 64.0) / widthM));
    frame.left = (canvasWidth - lengthM * frame.scale) / 2.0;
    frame.top = (canvasHeight - widthM * frame.scale) / 2.0;
    return frame;
}

Point2 PlaysagePreviewFrame::map(Point2 canonical, const PlaysagePreviewOrientation& orientation) const {
    const Point2 unit = playsagePreviewPoint(canonical, orientation.flip, orientation.xZeroAtTop);
    return {left + unit.x * lengthM * scale, top + unit.y * widthM * scale};
}

}  // namespace corvane::playsage
