/*
 * Turns canonical pitch points into screen pixels and moves arrow ends from their bare projection
 * onto the feet, hands or score seat they belong to. A point goes through the projection and then
 * the pitch rectangle; stands may also get a jersey offset and a hand offset. For a stored arrow,
 * gluedPlant decides which ends still sit on their player, plantedScreen finds the pixel for such
 * an end, and projectPlanted spreads the corrections over the track. screenAnchorHit runs the
 * other way, from a pointer to a player's stand.
 */
#include "features/tactics/domain/canvas/board_anchor_geometry.h"

#include "core/mapping/pitch_scale.h"
#include "core/sports/sport_registry.h"
#include "features/tactics/domain/arrows/tactic_arrow_line.h"

namespace corvane::tactics {

using geometry::Point2;

namespace BallActionAnchorLift {

double pixels(std::string_view sportId, double jerseyExtent) {
    return sportUsesHands(sportId) ? 0.62 * jerseyExtent : 0.0;
}

double armPixels(std::string_view sportId, double jerseyExtent) {
    return sportUsesHands(sportId) ? 0.4 * jerseyExtent : 0.0;
}

double signedArmPixels(std::string_view sportId, PlayerFoot foot, double jerseyExtent) {
    const double arm = armPixels(sportId, jerseyExtent);
    return foot == PlayerFoot::left ? -arm : arm;
}

Point2 offset(std::string_view sportId, PlayerFoot foot, double jerseyExtent) {
    // Screen y grows downwards, so the lift is negative. With an extent of 50 in a hand sport,
    // left gives (-20, -31) and right or plant gives (20, -31).
    return {signedArmPixels(sportId, foot, jerseyExtent), -pixels(sportId, jerseyExtent)};
}

}  // namespace BallActionAnchorLift

bool sportUsesHands(std::string_view sportId) {
    return sportId == "basketball" || sportId == "handball" || sportId == "rugby";
}

BoardAnchorGeometry::BoardAnchorGeometry(std::string sportId,
                                         std::shared_ptr<const mapping::FieldProjection> projection,
                                         ScreenBox pitchRect, bool orbitView, double jerseyScale,
                                         PlacementStands linkedStands, std::vector<PlayerStand> startStands)
    : _sportId(std::move(sportId))
    , _projection(std::move(projection))
    , _pitchRect(pitchRect)
    , _orbitView(orbitView)
    , _jerseyScale(jerseyScale)
    , _linkedStands(std::move(linkedStands))
    , _startStands(std::move(startStands))
    , _usesHands(sportUsesHands(_sportId)) {
    // Reads the member, because the parameter was already moved from in the initialiser list.
    const sports::PitchSpec& pitch = sports::SportRegistry::require(_sportId).pitch();
    _pitchWidthM = pitch.widthM;
    _pitchLengthM = pitch.lengthM;
    _playerHeightM = pitch.playerHeightMeters();
    // Built here and not in the initialiser list because it needs the pitch sizes just read. The
    // projection is dereferenced, so it must not be null.
    _jerseyExtents.emplace(_orbitView, *_projection, _pitchRect.height, _pitchRect.width, _pitchLengthM,
                           _playerHeightM, _pitchWidthM);
}

Point2 BoardAnchorGeometry::toImage(Point2 view) const {
    // View coordinates are fractions of the pitch rectangle: with left 10, top 20, width 200 and
    // height 400, the view point (0.5, 0.25) lands on (110, 120).
    return {_pitchRect.left + view.x * _pitchRect.width, _pitchRect.top + view.y * _pitchRect.height};
}

Point2 BoardAnchorGeometry::pitchCentre() const {
    return {_pitchRect.left + _pitchRect.width / 2.0, _pitchRect.top + _pitchRect.height / 2.0};
}

std::optional<Point2> BoardAnchorGeometry::screenOf(Point2 canonical) const {
    const auto view = _projection->toView(canonical);
    if (!view) {
        return std::nullopt;
    }
    return toImage(*view);
}

std::optional<Point2> BoardAnchorGeometry::elevatedToScreen(Point2 canonical, double heightM) const {
    const auto view = _projection->toViewElevated(canonical, heightM);
    if (!view) {
        return std::nullopt;
    }
    return toImage(*view);
}

double BoardAnchorGeometry::jerseyExtentAt(Point2 stand) const {
    return _jerseyExtents->at(stand) * _jerseyScale;
}

std::optional<Point2> BoardAnchorGeometry::logicalScreen(Point2 stand) const {
    auto screen = screenOf(stand);
    if (screen && !_orbitView) {
        // Moves from the marker's middle to its feet: an extent of 40 adds 20 pixels. The orbit
        // view keeps the projected point as it is.
        screen->y += jerseyExtentAt(stand) / 2.0;
    }
    return screen;
}

bool BoardAnchorGeometry::liftsHandsFor(const db::TacticAction* arrow) const {
    return arrow != nullptr && _usesHands && isBallFlightKind(TacticArrowLine::lineStyle(*arrow).kind);
}

// Expects a screen point already at the feet, as logicalScreen gives it. The stand is needed as
// well, since the jersey extent, and with it the hand offset, varies with the position on the
// pitch.
Point2 BoardAnchorGeometry::handSeatFromPlant(Point2 screen, Point2 stand, PlayerFoot foot) const {
    if (!_usesHands) {
        return screen;
    }
    return screen + BallActionAnchorLift::offset(_sportId, foot, jerseyExtentAt(stand));
}

std::optional<Point2> BoardAnchorGeometry::actionAnchorScreen(Point2 stand, PlayerFoot foot) const {
    const auto logical = logicalScreen(stand);
    if (!logical) {
        return std::nullopt;
    }
    return handSeatFromPlant(*logical, stand, foot);
}

std::vector<SeatRecord> BoardAnchorGeometry::actionSeats(Point2 stand) const {
    const auto logical = logicalScreen(stand);
    if (!logical) {
        return {};
    }
    if (_usesHands) {
        return {{PlayerFoot::left, handSeatFromPlant(*logical, stand, PlayerFoot::left)},
                {PlayerFoot::right, handSeatFromPlant(*logical, stand, PlayerFoot::right)}};
    }
    return {{PlayerFoot::plant, *logical}};
}

PlayerFoot BoardAnchorGeometry::destArm(PlayerFoot foot) const {
    // Only plant is replaced, and only in a hand sport; a named hand passes through.
    return _usesHands && foot == PlayerFoot::plant ? PlayerFoot::right : foot;
}

std::optional<FootHit> BoardAnchorGeometry::plantAtCanonical(Point2 point) const {
    for (const PlayerStand& stand : _startStands) {
        if (stand.stand.distanceTo(point) <= kPlantTolerance) {
            // Hands over the stand's own point, not the queried one, so a deviation within the
            // tolerance is not carried on.
            return PlayerLogicalAnchor::hit(stand.id, stand.stand);
        }
    }
    return std::nullopt;
}

std::optional<FootHit> BoardAnchorGeometry::anchorHitOf(const std::optional<std::string>& placementId,
                                                        const std::optional<std::string>& anchor) const {
    return LinkedArrow::anchorHit(placementId, anchor, _linkedStands);
}

// A stored link alone is not enough: the line's tip must also lie within the tolerance of the
// linked player's point. If the player stands at x 0.52 while the tip is still at 0.50, the result
// is none and the end counts as unlinked.
std::optional<FootHit> BoardAnchorGeometry::gluedPlant(const db::TacticAction& arrow, ArrowEnd end) const {
    const bool atStart = end == ArrowEnd::start;
    auto hit = atStart ? anchorHitOf(arrow.startPlacementId, arrow.startAnchor)
                       : anchorHitOf(arrow.endPlacementId, arrow.endAnchor);
    if (!hit) {
        return std::nullopt;
    }
    const StrokePath line = TacticArrowLine::line(arrow);
    if (line.points().empty()) {
        return std::nullopt;
    }
    const Point2 tip = atStart ? line.points().front() : line.points().back();
    if (tip.distanceTo(hit->point) > kPlantTolerance) {
        return std::nullopt;
    }
    return hit;
}

Point2 BoardAnchorGeometry::plantedScreen(const FootHit& hit, bool hands, double heightM) const {
    const auto linked = _linkedStands.find(hit.placementId);
    // The linked stand takes precedence over the point in the hit, which serves only for players
    // missing from the map.
    const Point2 stand = linked != _linkedStands.end() ? linked->second : hit.point;
    auto base = footScreen(stand);
    if (!base) {
        return elevatedToScreen(hit.point, heightM).value_or(pitchCentre());
    }
    Point2 point = *base;
    if (hands) {
        point = handSeatFromPlant(point, stand, hit.foot);
    }
    // Height is added as the screen difference between the raised and the ground projection, so
    // the feet or hand offset is kept. If the ground maps to y 300 and the raised point to y 280,
    // the seat moves up 20 pixels. When either projection fails, the point stays at its ground
    // seat.
    if (heightM > 0.0) {
        const auto ground = elevatedToScreen(hit.point, 0.0);
        const auto raised = elevatedToScreen(hit.point, heightM);
        if (ground && raised) {
            point = point + (*raised - *ground);
        }
    }
    return point;
}

Point2 BoardAnchorGeometry::screenForArrowPoint(Point2 point, bool hands, double heightM) const {
    // The order matters: a point on a player's stand goes to that player even if a score target
    // lies there too, and the bare projection comes last.
    if (const auto hit = plantAtCanonical(point)) {
        return plantedScreen(*hit, hands, heightM);
    }
    if (const auto target = scoreAtCanonical(point)) {
        return scoreScreen(*target, heightM);
    }
    return elevatedToScreen(point, heightM).value_or(pitchCentre());
}

std::span<const ScoreTarget> BoardAnchorGeometry::scoreTargets() const {
    return ScoreTargets::of(_sportId);
}

std::optional<ScoreTarget> BoardAnchorGeometry::scoreAtCanonical(Point2 point) const {
    return ScoreTargets::at(point, _sportId);
}

Point2 BoardAnchorGeometry::scoreScreen(const ScoreTarget& target, double heightM) const {
    // The seat is a lower limit: a height of 0 is drawn at 3.05 m, a height of 4 stays at 4.
    return elevatedToScreen(target.point, std::max(heightM, kScoreSeatHeightM)).value_or(pitchCentre());
}

std::vector<ScoreSeatRecord> BoardAnchorGeometry::scoreSeats() const {
    std::vector<ScoreSeatRecord> seats;
    for (const ScoreTarget& target : scoreTargets()) {
        // A target that cannot be mapped still gets a record, placed at the pitch centre, so the
        // list matches scoreTargets in length and order.
        seats.push_back({target.id, target.point,
                         elevatedToScreen(target.point, kScoreSeatHeightM).value_or(pitchCentre())});
    }
    return seats;
}

std::vector<Point2> BoardAnchorGeometry::projectPlanted(std::span<const ElevatedPoint> points,
                                                        const std::optional<FootHit>& endHit, bool hands,
                                                        const std::optional<FootHit>& startHit) const {
    if (points.empty()) {
        return {};
    }
    std::vector<Point2> projected;
    projected.reserve(points.size());
    for (const ElevatedPoint& point : points) {
        projected.push_back(elevatedToScreen(point.point, point.heightM).value_or(pitchCentre()));
    }
    // Without a start hit the first point keeps its bare projection. The end is treated
    // differently: without a hit it can still settle on a stand or score target through
    // screenForArrowPoint.
    const Point2 startShift =
        startHit ? plantedScreen(*startHit, hands, points.front().heightM) - projected.front() : Point2{};
    const Point2 endTarget = endHit ? plantedScreen(*endHit, hands, points.back().heightM)
                                    : screenForArrowPoint(points.back().point, hands, points.back().heightM);
    const Point2 endShift = endTarget - projected.back();
    if (startShift == Point2{} && endShift == Point2{}) {
        return projected;
    }
    // A single point takes the start correction only. Leaving here also keeps the blend below from
    // dividing zero by zero.
    if (projected.size() == 1) {
        return {projected.front() + startShift};
    }
    const double last = static_cast<double>(projected.size() - 1);
    for (std::size_t i = 0; i < projected.size(); ++i) {
        const double t = static_cast<double>(i) / last;
        // The start correction fades out as the end correction fades in. With three points, a
        // start shift of (10, 0) and an end shift of (0, -20), the middle point moves by (5, -10).
        projected[i] = projected[i] + startShift * (1.0 - t) + endShift * t;
    }
    return projected;
}

ArrowScreens BoardAnchorGeometry::arrowScreens(const db::TacticAction& arrow,
                                               std::span<const ElevatedPoint> points) const {
    const auto startHit = gluedPlant(arrow, ArrowEnd::start);
    const auto endHit = gluedPlant(arrow, ArrowEnd::end);
    const bool hands = liftsHandsFor(&arrow);
    // The ground track uses the same points and hits at height zero, so both tracks have equally
    // many points and can be compared index by index.
    std::vector<ElevatedPoint> flat(points.begin(), points.end());
    for (ElevatedPoint& point : flat) {
        point.heightM = 0.0;
    }
    return {projectPlanted(flat, endHit, hands, startHit), projectPlanted(points, endHit, hands, startHit)};
}

std::optional<FootHit> BoardAnchorGeometry::screenAnchorHit(
    Point2 pointer, std::span<const PlayerStand> stands, std::optional<std::string_view> excludeId,
    bool hands, const std::function<std::optional<ScreenBox>(std::string_view)>& jerseyOf) const {
    std::vector<PlayerTargetRecord> targets;
    for (const PlayerStand& stand : stands) {
        if (excludeId && stand.id == *excludeId) {
            continue;
        }
        const auto logical = logicalScreen(stand.stand);
        // A stand the projection cannot map has no place on screen and cannot be snapped to.
        if (!logical) {
            continue;
        }
        // The jersey lookup is optional: with an empty function the target carries no box.
        PlayerTargetRecord target{stand.id, jerseyOf ? jerseyOf(stand.id) : std::nullopt, *logical, {}};
        target.seats =
            hands ? actionSeats(stand.stand) : std::vector<SeatRecord>{{PlayerFoot::plant, *logical}};
        targets.push_back(std::move(target));
    }
    const auto candidate = DestinationProximity::nearestJersey(pointer, targets);
    // A weak candidate counts as no hit, so the pointer must be close enough for a strong match.
    if (!candidate || !candidate->strong || !candidate->placementId) {
        return std::nullopt;
    }
    // The hit carries the linked stand when there is one, the same preference as in plantedScreen.
    // Otherwise the passed stands are searched, and with duplicate ids the last record counts.
    const auto linked = _linkedStands.find(*candidate->placementId);
    Point2 stand{};
    if (linked != _linkedStands.end()) {
        stand = linked->second;
    } else {
        for (const PlayerStand& record : stands) {
            if (record.id == *candidate->placementId) {
                stand = record.stand;
            }
        }
    }
    return FootHit{*candidate->placementId, candidate->foot, stand};
}

}  // namespace corvane::tactics
