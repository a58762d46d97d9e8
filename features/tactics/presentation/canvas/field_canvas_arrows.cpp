// The arrow tool on the canvas: drawing from a player's source handles, and the handles of the
// selected arrow. The rules are the domain's; this file only feeds them the board's state.
#include <algorithm>

#include "core/sports/anchors.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/rules/arrow_action.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/arrows/team_arrow_style.h"
#include "features/tactics/domain/canvas/arrow_tool_rules.h"
#include "features/tactics/domain/canvas/board_hit_tests.h"
#include "features/tactics/presentation/canvas/field_canvas.h"

namespace corvane::tactics {

using geometry::Point2;

// Turns presses and drags into arrow edits along two parallel paths. A press on a grip or height
// knob fills _handleDrag, dragHandleTo reshapes it, and commitHandle hands the result to the host;
// a press on a player's anchor fills _anchorDrag, which moveAnchorDrag and commitAnchorDrag carry
// on in the same way. The move steps, and commitAnchorDrag, read their drag without a check, so
// the begin step has to come first. Nothing here writes to the stored arrows: previews live in the
// drag, _draftStroke and _draftSnap, and changes leave through the onCreateArrow and onMoveArrow
// callbacks.
bool FieldCanvas::grabHandle(Point2 local) {
    const db::TacticAction* arrow = selectedArrow();
    const ArrowView* view = arrow != nullptr ? arrowViewOf(arrow->id) : nullptr;
    if (view == nullptr) {
        return false;
    }
    const StrokePath& path = view->path;
    const ArrowLift lift = TacticArrowLine::lift(*arrow);
    const auto at = [&](Point2 p, double h = 0.0) {
        return handleLayerScreen(p, h);
    };
    struct Grip {
        ArrowHandle handle;
        Point2 screen;
        std::optional<std::size_t> vertex;
    };
    std::vector<Grip> grips{{ArrowHandle::start, at(path.first()), std::nullopt},
                            {ArrowHandle::end, at(path.last()), std::nullopt}};
    // Arrows of up to three points that are not ball flights get one bend grip at the curve's
    // middle. With exactly three points it carries index 1, the middle point; with two there is no
    // inner point to name yet.
    const bool flight = isBallFlightKind(view->style.kind);
    if (path.size() <= 3 && !flight) {
        grips.push_back({ArrowHandle::bend, at(path.curvePoint(0.5)),
                         path.size() == 3 ? std::optional<std::size_t>(1) : std::nullopt});
    }
    // From four points on, each inner point gets its own grip and the two ends are left out: a
    // path of five points yields vertices 1, 2 and 3. The size test sits in the loop condition, so
    // shorter paths skip the loop altogether.
    for (std::size_t i = 1; path.size() >= 4 && i + 1 < path.size(); ++i) {
        grips.push_back({ArrowHandle::vertex, at(path.points()[i]), i});
    }
    // Built in the same order as grips, because the index that comes back from the hit test is
    // used to look up the grip.
    std::vector<std::optional<Point2>> screens;
    for (const Grip& grip : grips) {
        screens.push_back(grip.screen);
    }
    // Grips are tested before the height knobs, so where both are in reach the grip wins. The
    // press counts as taken even when beginHandleDrag declines because the arrow is locked.
    if (const auto index = BoardHitTests::nearestWithin(local, screens, BoardPointer::kGripHitPx)) {
        beginHandleDrag(*arrow, grips[*index].handle, local, grips[*index].vertex);
        return true;
    }
    if (flight) {
        // Only ball flights have height knobs. Their order matters: index 0 is the knob over the
        // middle of the curve and index 1 the one over the end, and the choice of handle below
        // relies on it. Each knob is placed from two screen points, the lifted one and its ground
        // point.
        const Point2 mid = path.curvePoint(0.5);
        const std::vector<std::optional<Point2>> knobs{
            heightKnobScreen(at(mid, lift.midHeightM), at(mid)),
            heightKnobScreen(at(path.last(), lift.endHeightM), at(path.last()))};
        if (const auto index = BoardHitTests::firstWithin(local, knobs, BoardPointer::kKnobHitPx)) {
            beginHandleDrag(*arrow, *index == 0 ? ArrowHandle::midHeight : ArrowHandle::endHeight, local,
                            std::nullopt);
            return true;
        }
    }
    return false;
}

// Arms a press on the body of the selected arrow. Distance is measured to the lifted polyline,
// while the press keeps the view's ground path. Fewer than two lifted points form no segment, so
// such an arrow cannot be grabbed here.
bool FieldCanvas::grabShaft(Point2 local) {
    const db::TacticAction* arrow = selectedArrow();
    const ArrowView* view = arrow != nullptr ? arrowViewOf(arrow->id) : nullptr;
    if (view == nullptr || view->lifted.size() < 2 ||
        polylineDistance(view->lifted, local) > BoardPointer::kArrowHitPx) {
        return false;
    }
    clearDraft();
    _shaftPress = ShaftPress{*arrow, view->path, local};
    markDirty();
    return true;
}

// Starts a drag of one handle. The arrow comes in by value, so the drag keeps its own copy
// whatever happens to the board's list in the meantime. A locked arrow is turned away before
// onBeforeEdit runs, so a refused drag never announces an edit.
void FieldCanvas::beginHandleDrag(db::TacticAction arrow, ArrowHandle handle, Point2 grab,
                                  std::optional<std::size_t> vertexIndex) {
    if (refuseLockedDrag(arrow.id)) {
        return;
    }
    if (_inputs.onBeforeEdit) {
        _inputs.onBeforeEdit();
    }
    // Looked up after onBeforeEdit, since that callback belongs to the host and a view pointer
    // taken earlier might not outlive it. Without a view the path comes from the stored arrow.
    const ArrowView* view = arrowViewOf(arrow.id);
    const StrokePath path = view != nullptr ? view->path : TacticArrowLine::line(arrow);
    const ArrowLift lift = TacticArrowLine::lift(arrow);
    // The height axis stands at the knob's ground point; one metre above the knob's height.
    const StrokePath line = TacticArrowLine::line(arrow);
    const Point2 axisPoint = handle == ArrowHandle::endHeight ? line.last() : line.curvePoint(0.5);
    const double knobHeight = handle == ArrowHandle::midHeight   ? lift.midHeightM
                              : handle == ArrowHandle::endHeight ? lift.endHeightM
                                                                 : 0.0;
    const bool hands = _anchors->liftsHandsFor(&arrow);
    clearDraft();
    _shaftPress.reset();
    // The path and the lift go in twice: one pair stays as the base that moves are measured from,
    // the other is the working copy that dragHandleTo overwrites.
    _handleDrag = HandleDrag{arrow,
                             handle,
                             vertexIndex,
                             path,
                             lift,
                             grab,
                             _anchors->screenForArrowPoint(axisPoint, hands, 0.0),
                             _anchors->screenForArrowPoint(axisPoint, hands, knobHeight + 1.0),
                             path,
                             lift};
    markDirty();
}

// Updates the working path or lift for one pointer move. Paths are rebuilt from basePath each time
// and not from the previous result, so a long drag does not pile up small distortions. A move with
// no canonical point leaves the path as it last was.
void FieldCanvas::dragHandleTo(std::optional<Point2> canonical, Point2 pointer) {
    HandleDrag& drag = *_handleDrag;
    const bool flight = isBallFlightKind(lineKindFromStored(drag.arrow.kind));
    switch (drag.handle) {
        case ArrowHandle::start:
            if (canonical) {
                drag.path = drag.basePath.reshaped(*canonical, drag.basePath.last());
            }
            break;
        case ArrowHandle::end:
            if (canonical) {
                drag.path = drag.basePath.reshaped(drag.basePath.first(), *canonical);
            }
            break;
        case ArrowHandle::bend:
            if (canonical) {
                drag.path = drag.basePath.bent(*canonical);
            }
            break;
        case ArrowHandle::vertex:
            if (canonical && drag.vertexIndex) {
                drag.path =
                    drag.basePath.movedPoint(static_cast<std::ptrdiff_t>(*drag.vertexIndex), *canonical);
            }
            break;
        // Heights are read from the pointer's screen position along the height axis, not from the
        // canonical point, so they keep following the pointer when it has no place on the pitch.
        // On an arrow that is not a ball flight these cases do nothing.
        case ArrowHandle::midHeight:
            if (flight) {
                drag.lift = drag.baseLift.copyWith(
                    {.midHeightM = liftFromAxisDrag(drag.axisOneMetre, drag.axisOrigin, pointer,
                                                    drag.grabPoint, drag.baseLift.midHeightM)});
            }
            break;
        case ArrowHandle::endHeight:
            if (flight) {
                drag.lift = drag.baseLift.copyWith(
                    {.endHeightM = liftFromAxisDrag(drag.axisOneMetre, drag.axisOrigin, pointer,
                                                    drag.grabPoint, drag.baseLift.endHeightM)});
            }
            break;
    }
    // Moving either end changes the path the ball travels, so the lift is fitted to it again.
    // Bending or moving a vertex leaves the lift alone.
    if (drag.handle == ArrowHandle::start || drag.handle == ArrowHandle::end) {
        drag.lift = ArrowToolRules::liftForPath(drag.path, drag.lift, _inputs.sportId);
    }
}

// Lists the players an arrow may start from. It leaves out occupied owners, the player the arrow
// already ends at, so that it cannot start and end at the same one, and run-only players when the
// arrow's kind fills the ball slot. An arrow with a free end has no end id, so that test then
// excludes nobody.
std::vector<PlayerStand> FieldCanvas::eligibleStartStands(const db::TacticAction& arrow) const {
    const LineKind kind = lineKindFromStored(arrow.kind);
    const std::set<std::string> occupied =
        ArrowAction::occupiedOwners(_inputs.arrows, std::nullopt, arrow.id, kind);
    std::vector<PlayerStand> stands;
    for (const PlayerStand& stand : _anchors->startStands()) {
        if (occupied.contains(stand.id) || stand.id == arrow.endPlacementId ||
            (fillsBall(kind) && runOnly(stand.id))) {
            continue;
        }
        stands.push_back(stand);
    }
    return stands;
}

// Gives no box both for an unknown placement and for a marker that has no box, so callers handle
// one empty case.
std::optional<ScreenBox> FieldCanvas::jerseyOf(std::string_view placementId) const {
    const MarkerView* marker = markerOf(placementId);
    return marker != nullptr ? marker->box : std::nullopt;
}

// Moves a dragged start onto a player where one is near enough, and otherwise returns the point
// unchanged. It also records the outcome in _draftSnap, including the empty one, so a snap from an
// earlier move does not linger.
Point2 FieldCanvas::snapArrowStart(Point2 canonical, const db::TacticAction& arrow) {
    const std::vector<PlayerStand> stands = eligibleStartStands(arrow);
    std::optional<FootHit> hit;
    if (const auto screen = _anchors->screenOf(canonical)) {
        hit = _anchors->screenAnchorHit(*screen, stands, std::nullopt, false,
                                        [this](std::string_view id) { return jerseyOf(id); });
    }
    if (!hit) {
        // Off the strong screen snap, the foot reach decides in metres.
        const sports::SportProfile& sport = sports::SportRegistry::require(_inputs.sportId);
        FootSearch search;
        search.metric = geometry::CanonicalMetric::of(sport.pitch());
        search.maxMetres = sports::AnchorSpec::of(_inputs.sportId, sport.pitch()).snapM;
        hit = ArrowAction::footAt(canonical, stands, search);
    }
    _draftSnap = hit;
    return hit ? hit->point : canonical;
}

// Finds where a dragged arrow end lands. A ball flight tries strong score seats first, then the
// players' screen anchors; whatever finds nothing there, and every other kind, goes on to the
// destination rules in metres. Each way out sets or clears _draftSnap to match the point returned.
Point2 FieldCanvas::snapHandleEnd(Point2 canonical, Point2 pointer, const db::TacticAction& arrow) {
    const LineKind kind = lineKindFromStored(arrow.kind);
    const bool flight = isBallFlightKind(kind);
    const std::string owner = arrow.startPlacementId.value_or("");
    const std::vector<PlayerStand> stands = endStands(owner);
    if (flight) {
        if (const auto score = DestinationProximity::nearest(pointer, _anchors->scoreSeats());
            score && score->strong && score->scorePoint) {
            // A score target is not a player, so an earlier player snap must be dropped or it
            // would stay marked while the end sits on the goal.
            _draftSnap.reset();
            return *score->scorePoint;
        }
        if (const auto screen = _anchors->screenOf(canonical)) {
            if (const auto hit = _anchors->screenAnchorHit(
                    *screen, stands, owner, true, [this](std::string_view id) { return jerseyOf(id); })) {
                _draftSnap = hit;
                return hit->point;
            }
        }
    }
    // With the pitch's metric every radius is in metres: the foot reach for an end already at a
    // player, the foot capture for a free one and about the owner.
    const sports::SportProfile& sport = sports::SportRegistry::require(_inputs.sportId);
    const sports::AnchorSpec anchors = sports::AnchorSpec::of(_inputs.sportId, sport.pitch());
    DestinationRules rules;
    rules.metric = geometry::CanonicalMetric::of(sport.pitch());
    rules.ownerInvalidMetres = anchors.freeSnapM;
    rules.runOnly = runOnly(owner) || !flight;
    rules.scoreTargets = scoreTargetsFor(owner, std::nullopt, kind);
    rules.snapMetres = arrow.endPlacementId ? anchors.snapM : anchors.freeSnapM;
    const ArrowDestination destination = ArrowAction::destination(allowGoalNet(owner, std::nullopt, kind),
                                                                  owner, stands, canonical, flight, rules);
    _draftSnap = destination.hit;
    if (destination.hit) {
        return destination.hit->point;
    }
    // With no player hit, the rules' own point is used, and when they give none the end stays
    // under the pointer.
    return destination.point.value_or(canonical);
}

// Checks the finished handle drag and passes it to the host. It does nothing while a write is
// pending, so one drag cannot be sent twice.
void FieldCanvas::commitHandle() {
    if (_commitPending || !_handleDrag) {
        return;
    }
    // Copied because clear resets _handleDrag, while the checks and the write below still need its
    // values.
    const HandleDrag drag = *_handleDrag;
    // The arrow may have gone from the board during the drag. In that case the drag is dropped
    // without calling the host.
    const bool present =
        std::any_of(_inputs.arrows.begin(), _inputs.arrows.end(),
                    [&](const db::TacticAction& arrow) { return arrow.id == drag.arrow.id; });
    const auto clear = [this] {
        _handleDrag.reset();
        _draftStroke.reset();
        _draftSnap.reset();
        markDirty();
    };
    if (!present || !_inputs.onMoveArrow) {
        return clear();
    }
    const LineKind kind = lineKindFromStored(drag.arrow.kind);
    // The stored anchors are the starting values for both locks. A drag of a bend, vertex or
    // height takes neither branch below, so it keeps both links and sends the dragged path and
    // lift as they are; an end or start drag replaces only the lock on its own side.
    const auto startHit = _anchors->anchorHitOf(drag.arrow.startPlacementId, drag.arrow.startAnchor);
    const auto endHit = _anchors->anchorHitOf(drag.arrow.endPlacementId, drag.arrow.endAnchor);
    StrokePath path = drag.path;
    std::optional<FootHit> lockStart = startHit;
    std::optional<FootHit> lockEnd = endHit;
    ArrowLift lift = drag.lift;
    if (drag.handle == ArrowHandle::end) {
        const std::string owner = drag.arrow.startPlacementId.value_or("");
        const bool runOnlyEnd = runOnly(owner) || !isBallFlightKind(kind);
        DestinationRules rules;
        rules.runOnly = runOnlyEnd;
        rules.scoreTargets = scoreTargetsFor(owner, std::nullopt, kind);
        rules.snapRadius = drag.arrow.endPlacementId ? 0.05 : 0.02;
        const ArrowDestination destination =
            ArrowAction::destination(allowGoalNet(owner, std::nullopt, kind), owner, endStands(owner),
                                     path.last(), isBallFlightKind(kind), rules);
        if (!ArrowAction::isValidEndDrop(destination, path.first(), owner, runOnlyEnd, kind)) {
            return clear();  // refused: the stored arrow shows again
        }
        const LineKind final =
            ArrowAction::kindFor(kind, destination.kind == ArrowDestKind::player, runOnlyEnd);
        // A linked start is taken from the player's anchor and not from the dragged path, so the
        // arrow stays attached at the side that was not moved.
        const Point2 start = startHit ? startHit->point : path.first();
        const Point2 end = destination.hit ? destination.hit->point : destination.point.value_or(path.last());
        // The kind may change with the destination, and the shape is constrained for the resulting
        // kind. The lift is fitted afterwards because it depends on the final path.
        path = ArrowToolRules::constrainFlight(path.reshaped(start, end), end, final);
        lift = ArrowToolRules::liftForPath(path, drag.lift, _inputs.sportId);
        lockEnd = destination.hit;
    } else if (drag.handle == ArrowHandle::start) {
        FootSearch search;
        search.maxDistance = 0.05;
        const auto hit = ArrowAction::footAt(path.first(), eligibleStartStands(drag.arrow), search);
        // The lines after this read hit directly, so they depend on this check turning down an
        // empty hit.
        if (!ArrowAction::isValidStartDrop(drag.arrow.id, _inputs.arrows, drag.arrow.endPlacementId, hit)) {
            return clear();
        }
        const Point2 end = endHit ? endHit->point : path.last();
        path = ArrowToolRules::constrainFlight(path.reshaped(hit->point, end), end, kind);
        lift = ArrowToolRules::liftForPath(path, drag.lift, _inputs.sportId);
        lockStart = hit;
    }
    // Set before the host is called, so a second commit is held off from the start. The drag
    // itself stays in place until the write ends, which keeps the new shape on screen instead of
    // flashing back to the stored one.
    setCommitPending(true);
    QFuture<void> write = _inputs.onMoveArrow(drag.arrow, path, lift, lockStart, lockEnd).then([](bool) {});
    // The outcome is ignored on purpose of the flow: success and failure both end the pending
    // state and drop the drag, after which the board's stored arrows are what is left to show.
    awaitHostWrite(write, [this, clear](bool) {
        finishCommit();
        clear();
    });
}

// Arms a drag from one of the selected player's source anchors. If the slot already holds an arrow
// the drag will move it, otherwise it will create one, and the press is ignored when the callback
// for that case is not set.
void FieldCanvas::beginAnchorPress(ArrowSlot slot, Point2 local, PlayerFoot foot) {
    if (!_inputs.selectedPlacementId) {
        return;
    }
    const db::TacticPlacement* source = placementById(*_inputs.selectedPlacementId);
    if (source == nullptr) {
        return;
    }
    const auto existing = PlayerArrowSlots::ofPlayer(source->id, _inputs.arrows).of(slot);
    if (existing ? !_inputs.onMoveArrow : !_inputs.onCreateArrow) {
        return;
    }
    clearDraft();
    const Point2 stand = standOf(*source);
    // The chosen foot counts only for a ball action; a movement starts from the plant point. The
    // closing false means not yet dragging, so a plain click announces no edit and commits
    // nothing.
    _anchorDrag =
        AnchorDrag{source->id,
                   slot,
                   FootHit{source->id, slot == ArrowSlot::ballAction ? foot : PlayerFoot::plant, stand},
                   local,
                   existing,
                   false};
    markDirty();
}

void FieldCanvas::moveAnchorDrag(Point2 local) {
    AnchorDrag& drag = *_anchorDrag;
    // The threshold is measured from the press position and only until it is first crossed. After
    // that the pointer may come back close to the anchor without ending the drag. onBeforeEdit
    // therefore runs once per drag.
    if (!drag.dragging) {
        if (local.distanceTo(drag.pressPosition) < BoardPointer::kAnchorDragStartPx) {
            return;
        }
        drag.dragging = true;
        drag.capture = FreehandCapture({drag.startHit.point});
        if (_inputs.onBeforeEdit) {
            _inputs.onBeforeEdit();
        }
    }
    const auto pointer = canonicalFromLocal(local);
    if (!pointer) {
        return;
    }
    const bool ballAction = drag.slot == ArrowSlot::ballAction && !runOnly(drag.placementId);
    // The candidate is found afresh on every move, so leaving a target's reach releases it. A
    // movement, or a run-only player, never gets one.
    drag.candidate.reset();
    if (ballAction) {
        std::vector<PlayerTargetRecord> targets;
        for (const PlayerStand& stand : endStands(drag.placementId)) {
            if (stand.id == drag.placementId) {
                continue;
            }
            const auto plant = _anchors->logicalScreen(stand.stand);
            auto seats = _anchors->actionSeats(stand.stand);
            // A player without a plant point on screen or without seats cannot be aimed at.
            // Skipping them here also means that each target's seat list has a first element for
            // the search below.
            if (!plant || seats.empty()) {
                continue;
            }
            const MarkerView* marker = markerOf(stand.id);
            targets.push_back(
                {stand.id, marker != nullptr ? marker->box : std::nullopt, *plant, std::move(seats)});
        }
        drag.candidate = DestinationProximity::nearestJersey(local, targets, _anchors->scoreSeats());
        // Between a teammate's hands, away from both, the pass goes to the hand it comes in towards.
        if (drag.candidate && drag.candidate->placementId && !drag.candidate->scoreId) {
            const auto target = std::find_if(targets.begin(), targets.end(), [&](const PlayerTargetRecord& t) {
                return t.id == *drag.candidate->placementId;
            });
            const auto found = _anchors->linkedStands().find(*drag.candidate->placementId);
            // Within the strong radius the hand the pointer is on stands. Farther out, and only
            // for a target with several seats, the seat closest to the incoming direction replaces
            // it.
            if (target != targets.end() && target->seats.size() > 1 &&
                local.distanceTo(drag.candidate->screen) > kProximityStrongRadiusPx &&
                found != _anchors->linkedStands().end()) {
                const Point2 reference = incomingDestScreen(drag, found->second).value_or(local);
                const SeatRecord* nearest = &target->seats.front();
                for (const SeatRecord& seat : target->seats) {
                    if (seat.screen.distanceTo(reference) < nearest->screen.distanceTo(reference)) {
                        nearest = &seat;
                    }
                }
                drag.candidate->screen = nearest->screen;
                drag.candidate->distance = nearest->screen.distanceTo(reference);
                drag.candidate->foot = _anchors->destArm(nearest->foot);
            }
        }
    }
    Point2 end = *pointer;
    // A player candidate pulls the end to the player's stand even when it is weak, while a score
    // candidate must be strong. With a weak score candidate the end stays at the pointer.
    if (drag.candidate && (drag.candidate->strong || drag.candidate->placementId)) {
        if (drag.candidate->scorePoint) {
            end = *drag.candidate->scorePoint;
        } else if (drag.candidate->placementId) {
            const auto found = _anchors->linkedStands().find(*drag.candidate->placementId);
            if (found != _anchors->linkedStands().end()) {
                end = found->second;
            }
        }
    }
    // The first 22 px round the anchor, and round a strong candidate, never bend a run.
    const Point2 startScreen =
        drag.slot == ArrowSlot::movement
            ? _anchors->logicalScreen(drag.startHit.point).value_or(local)
            : _anchors->actionAnchorScreen(drag.startHit.point, drag.startHit.foot).value_or(local);
    const bool nearCandidate = drag.candidate && drag.candidate->strong &&
                               local.distanceTo(drag.candidate->screen) <= kProximityStrongRadiusPx;
    // Skipped points only stay out of the captured run; the end of the path still follows the
    // pointer. If the anchor has no screen point, startScreen falls back to the pointer itself,
    // the distance is 0 and nothing is captured.
    if (!nearCandidate && local.distanceTo(startScreen) > kProximityStrongRadiusPx) {
        drag.capture->add(*pointer);
    }
    // A new arrow is drawn from the captured run and shown through _draftStroke. An existing one
    // is reshaped from its stored path on each move, so its form is kept, and it uses no draft
    // stroke.
    if (!drag.arrow) {
        drag.path = ArrowToolRules::draftPath(drag.slot == ArrowSlot::ballAction, drag.capture, end,
                                              drag.startHit.point);
        _draftStroke = drag.path;
    } else {
        const StrokePath current = LinkedArrow::path(*drag.arrow, _anchors->linkedStands());
        drag.path = ArrowToolRules::constrainFlight(current.reshaped(drag.startHit.point, end), end,
                                                    lineKindFromStored(drag.arrow->kind));
        _draftStroke.reset();
    }
    markDirty();
}

// Decides what a drag from an anchor would connect to. A ball action's candidate is used first, a
// score target before a player; if there is none, or the player has no linked stand, the
// destination rules judge the last point of the path. Without a path the result is invalid.
ArrowDestination FieldCanvas::anchorDestination(const AnchorDrag& drag) const {
    if (!drag.path) {
        return ArrowDestination::invalid();
    }
    if (drag.slot == ArrowSlot::ballAction && drag.candidate) {
        if (drag.candidate->scoreId && drag.candidate->scorePoint) {
            return ArrowDestination::free(*drag.candidate->scorePoint);
        }
        if (drag.candidate->placementId) {
            const auto found = _anchors->linkedStands().find(*drag.candidate->placementId);
            if (found != _anchors->linkedStands().end()) {
                return ArrowDestination::player(FootHit{
                    *drag.candidate->placementId, _anchors->destArm(drag.candidate->foot), found->second});
            }
        }
    }
    DestinationRules rules;
    rules.runOnly = runOnly(drag.placementId) || drag.slot == ArrowSlot::movement;
    rules.scoreTargets = scoreTargetsFor(drag.placementId, drag.slot, std::nullopt);
    return withNearerArm(ArrowAction::destination(allowGoalNet(drag.placementId, drag.slot, std::nullopt),
                                                  drag.placementId, endStands(drag.placementId), drag.path->last(),
                                                  drag.slot == ArrowSlot::ballAction, rules),
                         drag);
}

// Gives the player end that the current candidate points at, strong or weak. A score candidate has
// no placement id and so gives no hit.
std::optional<FootHit> FieldCanvas::draftEndHit() const {
    if (!_anchorDrag || !_anchorDrag->candidate || !_anchorDrag->candidate->placementId) {
        return std::nullopt;
    }
    const DestinationCandidate& candidate = *_anchorDrag->candidate;
    const auto found = _anchors->linkedStands().find(*candidate.placementId);
    if (found == _anchors->linkedStands().end()) {
        return std::nullopt;
    }
    return FootHit{*candidate.placementId, _anchors->destArm(candidate.foot), found->second};
}

// Picks the hand for a destination that was found without a candidate. It changes only the foot of
// the hit, and only where hands are used and the player has exactly two seats.
ArrowDestination FieldCanvas::withNearerArm(ArrowDestination destination, const AnchorDrag& drag) const {
    if (destination.kind != ArrowDestKind::player || !destination.hit || !_anchors->usesHands()) {
        return destination;
    }
    const std::vector<SeatRecord> seats = _anchors->actionSeats(destination.hit->point);
    const auto incoming = incomingDestScreen(drag, destination.hit->point);
    if (seats.size() != 2 || !incoming) {
        return destination;
    }
    // The closer seat to the incoming point wins: at 30 px and 18 px the second is taken. The
    // comparison is strict, so at equal distances the first seat is kept.
    const bool right = seats[1].screen.distanceTo(*incoming) < seats[0].screen.distanceTo(*incoming);
    destination.hit->foot = right ? seats[1].foot : seats[0].foot;
    return destination;
}

// Finds the screen point the pass comes in from. Captured points lying practically on the stand
// say nothing about direction, so it walks back from the newest to the first one outside the plant
// tolerance. Failing that it uses the start of the path, then the source anchor.
std::optional<Point2> FieldCanvas::incomingDestScreen(const AnchorDrag& drag, Point2 stand) const {
    const auto project = [this](Point2 p) {
        const auto elevated = _anchors->elevatedToScreen(p, 0.0);
        return elevated ? elevated : _anchors->screenOf(p);
    };
    if (drag.capture) {
        const std::vector<Point2>& points = drag.capture->points();
        for (auto it = points.rbegin(); it != points.rend(); ++it) {
            if (it->distanceTo(stand) > BoardAnchorGeometry::kPlantTolerance) {
                return project(*it);
            }
        }
    }
    if (drag.path && drag.path->first().distanceTo(stand) > BoardAnchorGeometry::kPlantTolerance) {
        return project(drag.path->first());
    }
    return _anchors->actionAnchorScreen(drag.startHit.point, drag.startHit.foot);
}

// Chooses the preview style. During an anchor drag the kind follows from the slot, the candidate
// and the player's other arrows; the arrow being moved is left out of those, so it does not count
// against itself. Only a strong player candidate counts as reaching a player.
LineStyle FieldCanvas::draftLineStyle() const {
    const LineStyle base = _inputs.draftLineStyle;
    if (_anchorDrag) {
        const AnchorDrag& drag = *_anchorDrag;
        std::vector<db::TacticAction> others;
        for (const db::TacticAction& arrow : _inputs.arrows) {
            if (arrow.startPlacementId == drag.placementId && (!drag.arrow || arrow.id != drag.arrow->id)) {
                others.push_back(arrow);
            }
        }
        const bool toPlayer = drag.candidate && drag.candidate->strong && drag.candidate->placementId;
        const std::optional<LineKind> current =
            drag.arrow ? std::optional<LineKind>(lineKindFromStored(drag.arrow->kind)) : std::nullopt;
        const LineKind kind =
            ArrowAction::defaultKind(toPlayer, runOnly(drag.placementId),
                                     {.current = current, .ownerArrows = others, .slot = drag.slot});
        return teamStyle(base.asKind(kind), drag.placementId);
    }
    // Without an anchor drag the draft has no owner, so it is weighed against the other ownerless
    // arrows, and _draftSnap tells whether it touches a player.
    std::vector<db::TacticAction> ownerless;
    for (const db::TacticAction& arrow : _inputs.arrows) {
        if (!arrow.startPlacementId) {
            ownerless.push_back(arrow);
        }
    }
    const LineKind kind = ArrowAction::defaultKind(_draftSnap.has_value(), false, {.ownerArrows = ownerless});
    return teamStyle(base.asKind(kind), std::nullopt);
}

// Returns the style unchanged when there is no owner or no opponent kit. The position stays empty
// for a placement that has no player or whose player is not in the list.
LineStyle FieldCanvas::teamStyle(const LineStyle& style, std::optional<std::string_view> placementId) const {
    const db::TacticPlacement* owner = placementId ? placementById(*placementId) : nullptr;
    if (owner == nullptr || !_inputs.opponentKit) {
        return style;
    }
    std::optional<std::string_view> position;
    // position is a view and owns no text, so the players are visited by reference and not copied.
    for (const db::Player& player : _inputs.players) {
        if (owner->playerId && player.id == *owner->playerId) {
            position = player.primaryPositionCode;
        }
    }
    return resolveTeamArrowStyleForOwner(
        style, *_inputs.opponentKit, owner, _inputs.sportId,
        {.positionCode = position, .oppositionGoalkeeperLook = _inputs.opponentGoalkeeperKit});
}

// Finishes a drag from an anchor. A press that never became a drag, or one without a usable path,
// is simply cleared. The drag is copied first because clear resets _anchorDrag.
void FieldCanvas::commitAnchorDrag() {
    const AnchorDrag drag = *_anchorDrag;
    const auto clear = [this] {
        _anchorDrag.reset();
        _draftStroke.reset();
        markDirty();
    };
    if (!drag.dragging || !drag.path || !drag.path->isUsable()) {
        return clear();
    }
    const ArrowDestination destination = anchorDestination(drag);
    const bool runOnlySource = runOnly(drag.placementId);
    const bool toPlayer = destination.kind == ArrowDestKind::player;
    const Point2 end =
        destination.hit ? destination.hit->point : destination.point.value_or(drag.path->last());
    if (!drag.arrow) {
        if (destination.kind == ArrowDestKind::invalid ||
            !ArrowAction::isValidCreate(_inputs.arrows, destination, runOnlySource, drag.slot,
                                        drag.startHit)) {
            return clear();
        }
        const LineKind kind = ArrowAction::defaultKind(toPlayer, runOnlySource, {.slot = drag.slot});
        StrokePath path = drag.path->size() >= 2 ? *drag.path : StrokePath{drag.startHit.point, end};
        // A movement is finished from its captured points so that the run keeps its drawn form.
        // The work is done on a fresh capture, and if that gives no path the preview path is used.
        if (drag.capture && drag.slot == ArrowSlot::movement) {
            if (auto finished = FreehandCapture(drag.capture->points()).finish(end)) {
                path = *finished;
            }
        }
        path = ArrowToolRules::constrainFlight(path.reshaped(drag.startHit.point, end), end, kind);
        clear();
        // Tested again because reshaping and constraining can alter a path that was usable before.
        // Only a shot is created with a lift; other kinds pass none.
        if (path.isUsable() && _inputs.onCreateArrow) {
            const std::optional<ArrowLift> lift =
                kind == LineKind::shoot
                    ? std::optional<ArrowLift>(ArrowToolRules::shotLiftFor(path, _inputs.sportId))
                    : std::nullopt;
            // Not awaited: the host's new arrow arrives with its next inputs.
            _inputs.onCreateArrow(path, drag.startHit, destination.hit, kind, lift);
        }
        return;
    }
    // From here on an existing arrow is moved. Anything dragged from the movement slot is held to
    // the run-only rules, even if the player could play the ball.
    const bool runOnlyEnd = runOnlySource || drag.slot == ArrowSlot::movement;
    if (!ArrowAction::isValidEndDrop(destination, drag.startHit.point, drag.placementId, runOnlyEnd,
                                     std::nullopt, drag.slot)) {
        return clear();
    }
    const LineKind kind =
        ArrowAction::kindFor(lineKindFromStored(drag.arrow->kind), toPlayer, runOnlyEnd, drag.slot);
    const StrokePath path =
        ArrowToolRules::constrainFlight(drag.path->reshaped(drag.startHit.point, end), end, kind);
    const bool present =
        std::any_of(_inputs.arrows.begin(), _inputs.arrows.end(),
                    [&](const db::TacticAction& arrow) { return arrow.id == drag.arrow->id; });
    if (!_inputs.onMoveArrow || !present) {
        return clear();
    }
    // As with a handle, the drag stays visible until the write ends and is then dropped whatever
    // the result.
    setCommitPending(true);
    const ArrowLift lift =
        ArrowToolRules::liftForPath(path, TacticArrowLine::lift(*drag.arrow), _inputs.sportId);
    QFuture<void> write =
        _inputs.onMoveArrow(*drag.arrow, path, lift, drag.startHit, destination.hit).then([](bool) {});
    awaitHostWrite(write, [this, clear](bool) {
        finishCommit();
        clear();
    });
}

}  // namespace corvane::tactics
