#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/database/tables/tactic_actions_table.h"
#include "core/geometry/point2.h"
#include "core/mapping/field_projection.h"
#include "core/mapping/pitch_scale.h"
#include "core/painting/player_foot_anchors.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/rules/linked_arrow.h"
#include "features/tactics/domain/arrows/score_targets.h"
#include "features/tactics/domain/canvas/destination_proximity.h"

namespace corvane::tactics {

/// How far a hand seat lies from a stand's logical screen point, pixels, for a jersey extent E: in
/// the hand sports 0.62 × E up and 0.4 × E to the side (left for `left`, right otherwise); nothing in
/// the feet sports.
namespace BallActionAnchorLift {

double pixels(std::string_view sportId, double jerseyExtent);
double armPixels(std::string_view sportId, double jerseyExtent);
double signedArmPixels(std::string_view sportId, PlayerFoot foot, double jerseyExtent);
geometry::Point2 offset(std::string_view sportId, PlayerFoot foot, double jerseyExtent);

}  // namespace BallActionAnchorLift

/// Basketball, handball and rugby play the ball from the hands.
bool sportUsesHands(std::string_view sportId);

/// Which end of an arrow.
enum class ArrowEnd { start, end };

/// An arrow on screen: the track on the grass and the lifted track, both glued to their players.
struct ArrowScreens {
    std::vector<geometry::Point2> ground;
    std::vector<geometry::Point2> lifted;
};

/// Where the board's anchors sit on screen: stands, hand seats, planted arrow ends, score seats and
/// the glued tracks of lofted arrows. A value made afresh for each question from the board's sport,
/// projection, pitch rectangle (local pixels) and the players' current stands; it keeps nothing.
/// A result of none means the projection cannot map the point.
class BoardAnchorGeometry {
public:
    /// A canonical point lies on a stand, a stored arrow end on its player, a point on a target.
    static constexpr double kPlantTolerance = 1e-4;
    static constexpr double kScoreSeatHeightM = 3.05;

    BoardAnchorGeometry(std::string sportId, std::shared_ptr<const mapping::FieldProjection> projection,
                        ScreenBox pitchRect, bool orbitView, double jerseyScale, PlacementStands linkedStands,
                        std::vector<PlayerStand> startStands);

    const std::string& sportId() const { return _sportId; }
    const mapping::FieldProjection& projection() const { return *_projection; }
    const ScreenBox& pitchRect() const { return _pitchRect; }
    bool orbitView() const { return _orbitView; }
    const PlacementStands& linkedStands() const { return _linkedStands; }
    const std::vector<PlayerStand>& startStands() const { return _startStands; }

    geometry::Point2 toImage(geometry::Point2 view) const;
    geometry::Point2 pitchCentre() const;
    std::optional<geometry::Point2> screenOf(geometry::Point2 canonical) const;
    std::optional<geometry::Point2> elevatedToScreen(geometry::Point2 canonical, double heightM) const;
    /// The jersey marker's height in pixels at the stand.
    double jerseyExtentAt(geometry::Point2 stand) const;
    /// The projected stand; in a photo view half a jersey lower, where the marker's feet are.
    std::optional<geometry::Point2> logicalScreen(geometry::Point2 stand) const;
    std::optional<geometry::Point2> footScreen(geometry::Point2 stand) const { return logicalScreen(stand); }

    bool usesHands() const { return _usesHands; }
    /// A pass or shot in a hand sport leaves and reaches the hands.
    bool liftsHandsFor(const db::TacticAction* arrow) const;
    geometry::Point2 handSeatFromPlant(geometry::Point2 screen, geometry::Point2 stand,
                                       PlayerFoot foot) const;
    std::optional<geometry::Point2> actionAnchorScreen(geometry::Point2 stand,
                                                       PlayerFoot foot = PlayerFoot::plant) const;
    /// The hands (left, then right) in a hand sport; the single plant seat elsewhere.
    std::vector<SeatRecord> actionSeats(geometry::Point2 stand) const;
    /// A pass reaches the right hand when no hand is named.
    PlayerFoot destArm(PlayerFoot foot) const;

    /// The first stand within 1e-4 of the point, as a plant hit.
    std::optional<FootHit> plantAtCanonical(geometry::Point2 point) const;
    std::optional<FootHit> anchorHitOf(const std::optional<std::string>& placementId,
                                       const std::optional<std::string>& anchor) const;
    /// The arrow end's anchor hit, only when the stored line still ends on that player's stand.
    std::optional<FootHit> gluedPlant(const db::TacticAction& arrow, ArrowEnd end) const;

    geometry::Point2 plantedScreen(const FootHit& hit, bool hands, double heightM) const;
    geometry::Point2 screenForArrowPoint(geometry::Point2 point, bool hands, double heightM = 0.0) const;

    std::span<const ScoreTarget> scoreTargets() const;
    std::optional<ScoreTarget> scoreAtCanonical(geometry::Point2 point) const;
    geometry::Point2 scoreScreen(const ScoreTarget& target, double heightM = 0.0) const;
    std::vector<ScoreSeatRecord> scoreSeats() const;

    /// The elevated points on screen with the start and end corrections blended along the track,
    /// so the curve meets the feet or hands exactly at both ends.
    std::vector<geometry::Point2> projectPlanted(std::span<const ElevatedPoint> points,
                                                 const std::optional<FootHit>& endHit, bool hands,
                                                 const std::optional<FootHit>& startHit) const;
    ArrowScreens arrowScreens(const db::TacticAction& arrow, std::span<const ElevatedPoint> points) const;

    /// The strong screen snap to a player's plant (or hands), as a hit at that player's stand.
    std::optional<FootHit> screenAnchorHit(
        geometry::Point2 pointer, std::span<const PlayerStand> stands,
        std::optional<std::string_view> excludeId, bool hands,
        const std::function<std::optional<ScreenBox>(std::string_view)>& jerseyOf) const;

private:
    std::string _sportId;
    std::shared_ptr<const mapping::FieldProjection> _projection;
    ScreenBox _pitchRect;
    bool _orbitView = false;
    double _jerseyScale = 1.0;
    PlacementStands _linkedStands;
    std::vector<PlayerStand> _startStands;
    bool _usesHands = false;
    double _pitchWidthM = 0.0;
    double _pitchLengthM = 0.0;
    double _playerHeightM = 0.0;
    std::optional<mapping::PlayerJerseyExtents> _jerseyExtents;
};

}  // namespace corvane::tactics
