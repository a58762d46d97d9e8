// Where the ball sits on the board: the hand (or foot) that holds it, the seats a dragged ball
// snaps to, the hand a raised ball glides into while played, the player a press on a presented
// ball picks, and the players a pass or shot raises over the lines of a presented board.
#include <algorithm>
#include <cmath>

#include "core/sports/sport_profile_advanced.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"
#include "features/tactics/domain/board/field_objects.h"
#include "features/tactics/domain/motion/ball_attach.h"
#include "features/tactics/presentation/canvas/field_canvas.h"

namespace corvane::tactics {

using geometry::Point2;

namespace {

// How near the pointer a dragged ball's seat must lie, pixels.
constexpr double kBallSnapPx = 22.0;

// A hand holds what the plant foot would: the right.
PlayerFoot carriedArm(PlayerFoot foot) {
    // `left` and `right` pass through unchanged. ballSeatFoot sends each foot it takes from a drag
    // or an arrow through here, so its answer names a hand even when the arrow was stored with
    // `plant`.
    return foot == PlayerFoot::plant ? PlayerFoot::right : foot;
}

bool isFlight(const db::TacticAction& arrow) {
    return isBallFlightKind(TacticArrowLine::lineStyle(arrow).kind);
}

geometry::CanonicalMetric metricOf(std::string_view sportId) {
    return geometry::CanonicalMetric::of(sports::SportRegistry::require(sportId).pitch());
}

}  // namespace

std::string FieldCanvas::resolvePlacementId(std::string_view id) const {
    // One step is looked up and an id without an alias comes back as it is. With a to b and b to c
    // in the map, a gives b, not c.
    const auto alias = _inputs.placementAliases.find(std::string(id));
    return alias != _inputs.placementAliases.end() ? alias->second : std::string(id);
}

std::optional<sports::FieldObject> FieldCanvas::fieldObjectOf(std::optional<std::string_view> roleCode) const {
    // The sport's own objects are asked first, so a code known to both lists takes the sport's
    // version. An empty result means that the role is no object, which seatedCarrier and the drop
    // preview use as their test.
    if (auto own = sports::SportRegistry::require(_inputs.sportId).objects().parse(roleCode)) {
        return own;
    }
    return FieldObjects::parse(roleCode);
}

bool FieldCanvas::isStillOverlay(const db::TacticAction& arrow) const {
    // An arrow that belongs to no frame is no overlay. With a shown frame the overlays are the
    // arrows of other frames; without one, those marked for the first frame. layOut draws an
    // overlay along its own stored line instead of gluing it to the players' current stands.
    if (!_inputs.stillBoard || !arrow.frameId) {
        return false;
    }
    return _inputs.frameId ? *arrow.frameId != *_inputs.frameId : arrow.showOnFirstFrame;
}

PlayerFoot FieldCanvas::ballSeatFoot(const FootHit& hit) const {
    // A running ball drag outranks the stored arrows: first the foot that was pressed, then the
    // foot of a strong candidate. A weak candidate changes nothing, and the arrows below decide.
    if (_anchorDrag && _anchorDrag->slot == ArrowSlot::ballAction) {
        if (_anchorDrag->placementId == hit.placementId) {
            return carriedArm(_anchorDrag->startHit.foot);
        }
        const std::optional<DestinationCandidate>& candidate = _anchorDrag->candidate;
        if (candidate && candidate->strong && candidate->placementId == hit.placementId) {
            return carriedArm(candidate->foot);
        }
    }
    std::optional<PlayerFoot> passing;
    std::optional<PlayerFoot> receiving;
    // A match board's arrows name its slots by the library placements they stand for.
    const std::string holder = resolvePlacementId(hit.placementId);
    for (const ArrowView& view : _arrowViews) {
        // The loop runs to the end, so among several flights the last one in the list decides. The
        // two directions are kept apart because passing outranks receiving: a player who receives
        // with the left and passes with the right holds the ball in the right.
        if (!isFlight(view.arrow)) {
            continue;
        }
        const auto start = _anchors->gluedPlant(view.arrow, ArrowEnd::start);
        if (start && resolvePlacementId(start->placementId) == holder) {
            passing = carriedArm(start->foot);
        }
        const auto end = _anchors->gluedPlant(view.arrow, ArrowEnd::end);
        if (end && resolvePlacementId(end->placementId) == holder) {
            receiving = carriedArm(end->foot);
        }
    }
    return passing.value_or(receiving.value_or(PlayerFoot::right));
}

bool FieldCanvas::handleLayerLiftsHands() const {
    // During a ball drag no stored arrow need be selected, so the sport alone decides; otherwise
    // the selected arrow does.
    if (_anchorDrag && _anchorDrag->dragging && _anchorDrag->slot == ArrowSlot::ballAction) {
        return _anchors->usesHands();
    }
    const db::TacticAction* selected = selectedArrow();
    return selected != nullptr && _anchors->liftsHandsFor(selected);
}

std::optional<FootHit> FieldCanvas::handFootAtCanonical(Point2 point) const {
    // The player is found first and the hand second, from the most current source to the least:
    // the draft's end, the pressed start, the selected arrow's glued ends, then the general seat
    // of the ball.
    auto plant = _anchors->plantAtCanonical(point);
    if (!plant) {
        return std::nullopt;
    }
    if (auto end = draftEndHit(); end && end->placementId == plant->placementId) {
        return end;
    }
    if (_anchorDrag && _anchorDrag->placementId == plant->placementId) {
        // Changed on a copy, so the drag keeps the foot that was really pressed.
        FootHit start = _anchorDrag->startHit;
        start.foot = carriedArm(start.foot);
        return start;
    }
    if (const db::TacticAction* selected = selectedArrow()) {
        for (const ArrowView& view : _arrowViews) {
            // The view is asked, not the stored arrow, because layOut has written the path as
            // drawn, running drags included, into the view's copy.
            if (view.arrow.id != selected->id || !_anchors->liftsHandsFor(&view.arrow)) {
                continue;
            }
            for (const ArrowEnd end : {ArrowEnd::start, ArrowEnd::end}) {
                if (auto glued = _anchors->gluedPlant(view.arrow, end);
                    glued && glued->placementId == plant->placementId) {
                    return glued;
                }
            }
            break;
        }
    }
    plant->foot = ballSeatFoot(*plant);
    return plant;
}

Point2 FieldCanvas::handleLayerScreen(Point2 point, double heightM) const {
    // Both branches must use the same answer about hands, otherwise a handle would leave its
    // arrow's end when no player stands at the point.
    const bool hands = handleLayerLiftsHands();
    if (hands) {
        if (const auto hit = handFootAtCanonical(point)) {
            return _anchors->plantedScreen(*hit, true, heightM);
        }
    }
    return _anchors->screenForArrowPoint(point, hands, heightM);
}

Point2 FieldCanvas::ballSeatScreen(Point2 canonical) const {
    if (_anchors->usesHands()) {
        if (auto hit = _anchors->plantAtCanonical(canonical)) {
            // The foot that the lookup found is replaced by the hand that holds the ball before
            // the point is projected.
            hit->foot = ballSeatFoot(*hit);
            return _anchors->plantedScreen(*hit, true, 0.0);
        }
    }
    return _anchors->screenForArrowPoint(canonical, _anchors->usesHands());
}

std::vector<Point2> FieldCanvas::ballSeatScreens(Point2 candidate) const {
    if (_anchors->usesHands()) {
        if (auto hit = _anchors->plantAtCanonical(candidate)) {
            std::vector<Point2> hands;
            // Both hands are offered while a ball is dragged, so the pointer may come near either
            // one. ballSeatScreen gives the single hand in which the ball then rests.
            for (const PlayerFoot hand : {PlayerFoot::left, PlayerFoot::right}) {
                hit->foot = hand;
                hands.push_back(_anchors->plantedScreen(*hit, true, 0.0));
            }
            return hands;
        }
    }
    return {ballSeatScreen(candidate)};
}

std::optional<Point2> FieldCanvas::snapBallToAnchor(Point2 pointer) const {
    std::optional<Point2> nearest;
    double best = kBallSnapPx;
    for (const Point2& candidate : _ballAttachCandidates) {
        for (const Point2& seat : ballSeatScreens(candidate)) {
            const double apart = std::hypot(seat.x - pointer.x, seat.y - pointer.y);
            // `best` starts at the limit and shrinks with each hit: seats 15 and 9 px away give
            // the second, one 23 px away gives none. On equal distances the later seat wins. What
            // is returned is the attach point on the pitch, not the hand's pixel.
            if (apart <= best) {
                best = apart;
                nearest = candidate;
            }
        }
    }
    return nearest;
}

Point2 FieldCanvas::seatedInPlay(Point2 canonical, Point2 screen) const {
    // The negated comparison also turns away a height that is not a number.
    if (!_anchors->usesHands() || !(_inputs.ballHeightM > 0.0)) {
        return screen;
    }
    std::optional<std::string> carrier;
    // While the board is played or posed the host names the carrier, and without a name the ball
    // stays where it was projected. On a board at rest the nearest stand within reach is taken.
    if (_inputs.playing || _inputs.posed) {
        if (!_inputs.ballCarrierPlacementId) {
            return screen;
        }
        carrier = resolvePlacementId(*_inputs.ballCarrierPlacementId);
    }
    const geometry::CanonicalMetric metric = metricOf(_inputs.sportId);
    std::optional<FootHit> holder;
    double apart = BallAttach::kAttachM;
    for (const PlayerStand& stand : _anchors->startStands()) {
        if (carrier && stand.id != *carrier) {
            continue;
        }
        const double metres = metric.distanceM(canonical, stand.stand);
        // A stand exactly kAttachM away still counts, but its `near` below is 0, so the ball does
        // not jump as it crosses the limit.
        if (metres <= apart) {
            apart = metres;
            holder = FootHit{stand.id, PlayerFoot::plant, stand.stand};
        }
    }
    if (!holder) {
        return screen;
    }
    holder->foot = ballSeatFoot(*holder);
    const Point2 seat = _anchors->plantedScreen(*holder, true, 0.0);
    const double carryM =
        sports::SportProfileAdvanced::anchors(sports::SportRegistry::require(_inputs.sportId)).handCarryHeightM;
    // A sport without a carry height goes fully to the hand, which also avoids a division by zero.
    // With half the carry height and half the attach distance, rise and near are both 0.5 and the
    // ball moves a quarter of the way from its projected point to the hand.
    const double rise = carryM > 0.0 ? std::clamp(_inputs.ballHeightM / carryM, 0.0, 1.0) : 1.0;
    const double near = std::clamp(1.0 - apart / BallAttach::kAttachM, 0.0, 1.0);
    return screen + (seat - screen) * (rise * near);
}

const db::TacticPlacement* FieldCanvas::seatedCarrier(const db::TacticPlacement& placement) const {
    if (_inputs.playing || !fieldObjectOf(placement.roleCode)) {
        return nullptr;
    }
    // The marker comes from the last layout, so the answer is as old as that layout.
    const MarkerView* marker = markerOf(placement.id);
    if (marker == nullptr) {
        return nullptr;
    }
    // The marker's point is already the nearest attach point on a board that is neither played nor
    // posed.
    const auto hit = _anchors->plantAtCanonical(marker->canonical);
    return hit ? placementById(hit->placementId) : nullptr;
}

std::set<std::string, std::less<>> FieldCanvas::ballActionPlacementIds() const {
    std::set<std::string, std::less<>> ids;
    for (const ArrowView& view : _arrowViews) {
        if (!isFlight(view.arrow)) {
            continue;
        }
        // Both ends are resolved to the ids the markers carry, as buildScene looks the markers'
        // own ids up in this set. An end without a player adds nothing.
        for (const auto& id : {view.arrow.startPlacementId, view.arrow.endPlacementId}) {
            if (id) {
                ids.insert(resolvePlacementId(*id));
            }
        }
    }
    return ids;
}

}  // namespace corvane::tactics
