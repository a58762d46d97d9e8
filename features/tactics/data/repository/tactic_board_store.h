#pragma once

// The statements of the tactic repository over one session on the database worker. Nothing here
// opens a transaction or marks a root dirty: the caller runs these inside a write of the write path,
// so that everything one edit does, and the reads it decides on, commit together or not at all.
// A board edit reads the tactic's board once, lets the edit's rules (features/tactics/domain/
// board_edits) decide on that snapshot, and writes the rows they give.
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/database/database_session.h"
#include "core/database/tables/tactic_actions_table.h"
#include "core/database/tables/tactic_frame_poses_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactic_notes_table.h"
#include "core/database/tables/tactic_placements_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/geometry/point2.h"
#include "core/painting/board_note_style.h"
#include "core/painting/player_foot_anchors.h"
#include "core/time/timestamp.h"
#include "features/tactics/domain/arrows/arrow_lift.h"
#include "features/tactics/domain/arrows/line_style.h"
#include "features/tactics/domain/arrows/stroke_path.h"
#include "features/tactics/domain/board/board_pose.h"
#include "features/tactics/domain/board/player_clipboard.h"
#include "features/tactics/domain/board_edits/arrow_edits.h"
#include "features/tactics/domain/board_edits/board_work.h"
#include "features/tactics/domain/editing/board_delta.h"
#include "features/tactics/domain/editing/tactic_board_snapshot.h"
#include "features/tactics/domain/steps/step_compiler.h"

namespace corvane::tactics {

class TacticBoardStore {
public:
    /// `newId` makes row ids; `now` stamps every row this store writes.
    TacticBoardStore(db::DatabaseSession& session, std::function<std::string()> newId, Timestamp now);

    Timestamp now() const { return _now; }
    db::DatabaseSession& session() { return _session; }

    /// The condition "the pose's frame belongs to the tactic" (an inner join on the frame).
    static db::Expr posesOfTactic(const std::string& tacticId);

    // Reads.

    /// The tactic row, soft-deleted or not; StateError when no row has the id.
    db::Tactic tactic(const std::string& tacticId);
    std::vector<db::TacticPlacement> placements(const std::string& tacticId);
    /// By frame index ascending.
    std::vector<db::TacticFrame> frames(const std::string& tacticId);
    /// The poses of the tactic's own frames.
    std::vector<db::TacticFramePose> poses(const std::string& tacticId);
    std::vector<db::TacticAction> arrows(const std::string& tacticId);
    std::vector<db::TacticNote> notes(const std::string& tacticId);
    /// Placements, arrows, notes, frames and poses, read in this order.
    TacticBoardSnapshot snapshot(const std::string& tacticId);
    /// The tactic of a frame; StateError "Frame <id> no longer exists." when it is gone.
    std::string tacticIdForFrame(const std::string& frameId);
    std::optional<db::TacticFrame> frame(const std::string& frameId);
    std::optional<db::TacticFramePose> poseOn(const std::string& frameId, const std::string& placementId);
    bool isLivePlacement(const std::string& id);
    bool isLiveArrow(const std::string& id);
    bool isLiveNote(const std::string& id);
    /// Each given placement at its pose on the frame, else at its base position; height 0.
    std::unordered_map<std::string, BoardPose> posesOnFrame(
        const std::string& frameId, const std::vector<db::TacticPlacement>& placements);
    /// The sport of the tactic: its preferred view's, else its team's, else its workspace's.
    std::string sportOf(const db::Tactic& tactic);

    // Shared writes.

    /// Sets `has_unsaved_draft` and nothing else of the row.
    void markDraft(const std::string& tacticId);
    /// A new pose, unclamped; StateError when the frame is gone.
    db::TacticFramePose insertPose(geometry::Point2 point, const std::string& frameId,
                                   const std::string& placementId, double rotationDegrees = 0.0);
    /// The pose moved to `target`, clamped for its placement's role; the rotation stays.
    void updatePose(const db::TacticFramePose& pose, geometry::Point2 target);

    // Placements.

    db::TacticPlacement insertSlot(geometry::Point2 point, const std::string& tacticId,
                                   const std::optional<std::string>& roleCode, const std::string& side);
    std::vector<db::TacticPlacement> pastePlayers(const PlayerClipboard& clipboard,
                                                  const std::string& tacticId, double step);
    void removePlacement(const db::TacticPlacement& placement);
    /// Removes the listed placements of the first one's tactic; the others are ignored.
    void removePlayers(const std::vector<db::TacticPlacement>& placements);
    /// The move on frame 0 (and on a board without frames): base position, frame-0 pose, then what
    /// follows the player. `placement` carries the position the board showed (the old stand).
    /// False when the placement is gone: nothing was written.
    bool movePlacement(const db::TacticPlacement& placement, geometry::Point2 target, bool followBall);
    bool moveOnFrame(geometry::Point2 target, const std::optional<db::TacticFrame>& frame,
                     const db::TacticPlacement& placement, bool followBall);
    void movePlayersOnFrame(geometry::Point2 offset, const std::optional<db::TacticFrame>& frame,
                            const std::vector<db::TacticPlacement>& placements);

    // Notes.

    db::TacticNote addNote(const std::string& tacticId, geometry::Point2 point, const BoardNoteStyle& style);
    /// False when the note is gone.
    bool moveNote(const db::TacticNote& note, geometry::Point2 point);
    bool updateNoteStyle(const db::TacticNote& note, const BoardNoteStyle& style);
    void removeNote(const db::TacticNote& note);

    // Arrows.

    using NewArrow = edits::NewArrow;
    /// The stored arrow, carried onto the next frame; nothing when the arrow rules refuse the stroke.
    std::optional<db::TacticAction> addArrow(const NewArrow& request);
    /// Whether the arrow was rewritten (and carried onto the next frame).
    bool moveArrow(const db::TacticAction& arrow, const StrokePath& newPath,
                   const std::optional<ArrowLift>& lift = {}, const std::optional<FootHit>& lockStart = {},
                   const std::optional<FootHit>& lockEnd = {});
    /// False when the arrow is gone.
    bool updateArrowStyle(const db::TacticAction& arrow, const LineStyle& wanted);
    void removeArrow(const db::TacticAction& arrow);
    /// Carries one stored arrow's effect onto the pose of its runner (and the ball) on the next frame.
    void applyArrowArrivalToNextFrame(const db::TacticAction& arrow);

    // Frames.

    /// The frame with its arrows, poses and notes; the indexes after it close up.
    void deleteFrame(const db::TacticFrame& frame);
    /// Inserts a frame after `after` (the last frame when none) with the arrival poses of the frame
    /// it follows; on a tactic without frames, frame 0 from the base board first. `cameraText` is
    /// used only then. Returns the tactic's frames.
    std::vector<db::TacticFrame> addFrame(const std::string& tacticId,
                                          const std::optional<db::TacticFrame>& after,
                                          const std::optional<std::string>& cameraText,
                                          std::string_view sportId);
    /// The frames the step numbers of the arrows make; with `commit`, written by id (frames keep
    /// their cameras).
    CompiledTacticGraph syncCanonicalFrames(const std::string& tacticId, bool commit);
    /// Whether it wrote: the duration (at least 200 ms) differs from the stored one.
    bool updateFrameDuration(const db::TacticFrame& frame, std::int64_t durationMs);

    // Board deltas.

    /// Removals, then upserts, against one snapshot taken first. Upserted rows of another tactic,
    /// or whose stored row belongs to another tactic, are skipped; returns what was skipped.
    std::vector<std::string> applyBoardDelta(const std::string& tacticId, const BoardDelta& delta);

private:
    /// Whether an edit reads the tactic's play type and sport: only the arrow rules do, so a move
    /// needs them only on a board with arrows that may follow it.
    enum class Facts { never, always, whenArrows };
    /// `body(work)` over the tactic's board read once, then the rows it decided on written.
    template <typename F>
    auto edit(const std::string& tacticId, Facts facts, F body);
    BoardEditContext contextFor(const std::string& tacticId, bool withFacts);
    /// Removals, then upserts of an edit's change: a row the board held is rewritten in full, a new
    /// one inserted; no row is compared, skipped or left out.
    void writeChange(const std::string& tacticId, const TacticBoardSnapshot& before,
                     const BoardChange& change);

    void writePlacementSnapshot(const db::TacticPlacement& upserted);
    void writeArrowSnapshot(const db::TacticAction& upserted);
    void writePoseSnapshot(const db::TacticFramePose& pose, double x, double y,
                           std::optional<double> rotationDegrees);
    void rewriteNote(const db::TacticNote& stored, const db::TacticNote& upserted);

    /// How the draft mark follows a revive.
    enum class DraftOnRevive { always, afterInsert, never };
    /// How a revive treats the stored row of the upserted id: every data column is rewritten except
    /// those named here; the identity (id, tactic, a pose's frame and placement) and creation time
    /// always stay.
    struct ReviveRule {
        /// Arrows and notes keep their stored display order; placements take the upserted one.
        bool keepsDisplayOrder = false;
        DraftOnRevive draft = DraftOnRevive::always;
    };
    /// A row of the delta that the snapshot does not hold: rewritten in place when the table has its
    /// id (`stored`), else inserted; stamped now either way.
    template <typename Row>
    void revive(const Row& upserted, bool stored, ReviveRule rule, const std::string& tacticId);

    db::DatabaseSession& _session;
    std::function<std::string()> _newId;
    Timestamp _now;
};

}  // namespace corvane::tactics
