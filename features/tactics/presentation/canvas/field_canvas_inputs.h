#pragma once

// What the host hands the board canvas for one build: the board's data, its selection and mode, and
// the callbacks through which every edit leaves. An empty callback disables the gesture that would
// call it; the asynchronous ones return a future the canvas awaits.
#include <QFuture>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/database/tables/players_table.h"
#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/database/tables/teams_table.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/mapping/field_mapping.h"
#include "core/painting/board_note_style.h"
#include "core/painting/kit_look.h"
#include "core/painting/player_foot_anchors.h"
#include "core/surfaces/basketball_net_motion.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/line_kind.h"
#include "features/tactics/domain/arrows/line_style.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/canvas/field_live_overlay.h"
#include "features/tactics/domain/collaboration/live_session_state.h"
#include "shared/models/marker_appearance.h"
#include "shared/theme/app_theme.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {

/// The board's tools, in this order.
enum class FieldTool { players, arrows, eraser, camera };

/// Only these tools take the field's pointer events; under `camera` the camera gestures have it.
constexpr bool capturesField(FieldTool tool) {
    return tool != FieldTool::camera;
}
/// Every tool keeps markers from taking presses of their own: the field listener is the one path.
constexpr bool blocksPlayers(FieldTool) {
    return true;
}

struct FieldCanvasInputs {
    /// Sport of the pitch drawing (the field view's own sport).
    std::string fieldViewSportId = "football";
    /// Sport of the board: pitch size, objects, interaction bounds.
    std::string sportId = "football";
    /// The homography used when there is no orbit camera.
    mapping::FieldMapping mapping{mapping::Matrix3x3::identity(),
                                  mapping::Matrix3x3::identity(),
                                  {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
                                  "goal_a_to_goal_b"};
    /// A 3-D camera; none for a photo-calibrated view.
    std::optional<geometry::OrbitCameraState> orbitCamera{};
    Brightness brightness = Brightness::dark;
    /// Every pixel size of an arrow (width, head, halo, shadow, badge) is multiplied by it: the host
    /// passes 0.5 on a phone.
    double arrowScale = 1.0;

    std::vector<db::Player> players{};
    /// The own team and the opponent, whose crests crest notes show; a shield stands in without one.
    std::optional<db::Team> team{};
    std::optional<db::Team> opponent{};
    /// The label of a blocked lane drawn between two players whose text is blank (the kind's name in
    /// the user's language).
    std::string blockedLaneLabel{};
    /// The user's texts, for what the board announces (a peer's cursor); English without them.
    std::shared_ptr<const AppLocalizations> localizations{};
    std::vector<db::TacticPlacement> placements{};
    std::map<std::string, std::string> playerReferences{};
    std::optional<std::string> selectedPlacementId{};
    std::set<std::string> selectedPlacementIds{};
    bool selectPlayersMode = false;
    std::vector<db::TacticAction> arrows{};
    std::vector<db::TacticNote> notes{};
    std::optional<std::string> selectedArrowId{};
    std::optional<std::string> selectedNoteId{};
    FieldTool tool = FieldTool::players;
    std::set<std::string> runOnlyPlacementIds{};
    models::MarkerAppearance appearance{};
    std::optional<bool> showShirtNumbers{};
    bool posed = false;
    double ballHeightM = 0.0;
    std::optional<std::string> ballCarrierPlacementId{};
    /// The swinging nets of the basketball hoops at the shown instant, by goal end.
    std::map<int, surfaces::BasketballNetMotion> basketballNetMotions{};
    bool playing = false;
    /// Per-arrow opacity; no function, no value or a value of 1 or more draws the arrow plainly.
    std::function<std::optional<double>(const db::TacticAction&)> arrowOpacity{};
    /// The style a drawn arrow starts from; it takes the kind the drawing gets and its owner's colour.
    LineStyle draftLineStyle = LineStyle::base();
    std::optional<std::string> frameId{};
    bool stillBoard = false;
    bool presentation = false;
    /// A board the coach does not steer (the match board): its camera moves out, only as far as
    /// needed, until every player the camera shows at the reference 16:9 shape, or partly shows on
    /// this board, stands whole inside the board with its caption. A board narrower than 16:9 sees
    /// less across than the camera was set up with, which would cut the outer players.
    bool keepMarkersInside = false;
    /// The placements that framing keeps inside while the board is posed or playing (the still
    /// board's), so that the camera holds still while the players move; empty: the shown ones.
    std::vector<db::TacticPlacement> framingPlacements{};
    std::map<std::string, std::string> placementAliases{};
    BoardLayerVisibility layers{};
    std::optional<teams::KitLook> ownKit{};
    std::optional<teams::KitLook> ownGoalkeeperKit{};
    std::optional<teams::KitLook> opponentKit{};
    std::optional<teams::KitLook> opponentGoalkeeperKit{};
    double controlsBottomInset = 0.0;
    bool controlsOnLeft = true;
    bool showCameraControls = false;
    FieldLiveOverlay liveOverlay{};

    // Required.
    std::function<void(const std::optional<db::TacticPlacement>&)> onSelectPlacement{};
    std::function<QFuture<void>(const db::TacticPlacement&, geometry::Point2)> onPlacementMoved{};
    std::function<void(const std::string& roleCode, geometry::Point2)> onCatalogDrop{};

    // Optional.
    std::function<void(const geometry::OrbitCameraState&)> onCameraChanged{};
    std::function<void()> onCameraReset{};
    std::function<QFuture<void>(const std::string&)> onSaveCameraPreset{};
    std::function<void(const std::vector<std::string>&)> onMarqueeSelect{};
    std::function<void()> onBeforeEdit{};
    std::function<void(const db::TacticAction&)> onSelectArrow{};
    std::function<void(const db::TacticNote&)> onSelectNote{};
    std::function<void(const StrokePath&, const FootHit& startHit, const std::optional<FootHit>& endHit,
                       LineKind, const std::optional<ArrowLift>&)>
        onCreateArrow{};
    std::function<QFuture<bool>(const db::TacticAction&, const StrokePath&, const ArrowLift&,
                                const std::optional<FootHit>& lockStart,
                                const std::optional<FootHit>& lockEnd)>
        onMoveArrow{};
    std::function<QFuture<void>(const db::TacticNote&, geometry::Point2)> onNoteMoved{};
    /// A handle of the selected note changed its size, extent or tail: the note and its new style.
    std::function<QFuture<void>(const db::TacticNote&, const BoardNoteStyle&)> onNoteStyleChanged{};
    /// The arrow and the pointer's global position.
    std::function<void(const db::TacticAction&, geometry::Point2)> onArrowMenu{};
    std::function<void()> onTapEmpty{};
    std::function<void()> onEraseStart{};
    std::function<QFuture<void>(const db::TacticAction&)> onEraseArrow{};
    std::function<QFuture<void>(const db::TacticNote&)> onEraseNote{};
    std::function<QFuture<void>(const db::TacticAction&, double)> onStepTChanged{};
    std::function<void(const std::string& roleCode, geometry::Point2,
                       const std::optional<std::string>& target)>
        onNoteDrop{};
    std::function<void(const std::string& source, const std::string& target, geometry::Point2)>
        onBlockedZonePlaced{};
    std::function<void(const std::string& entityId, TacticGestureKind, geometry::Point2)> onLiveGesture{};
    std::function<void(const std::string& entityId)> onLockedEntity{};
    std::function<void(const std::optional<geometry::Point2>&)> onCursor{};

    /// Whether `other` draws the same board and offers the same gestures: every value above is equal
    /// and each callback is given or missing in both (what a callback calls is not compared). A host
    /// rebuilds its inputs on every change of its own, most of which leave the board as it was. A
    /// field added above belongs in this comparison too.
    bool drawsLike(const FieldCanvasInputs& other) const;
};

}  // namespace corvane::tactics
