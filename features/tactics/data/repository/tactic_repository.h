#pragma once

// The one data-access object for tactics and their boards. Screens watch its streams and call its
// edits; every edit goes through the write path under the tactic's sync root, and the edits of one
// tactic run one after another. The repository keeps no rows of its own: every read goes to the
// database. Operations are started on the UI thread and complete there.
#include <QFuture>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/async/stream.h"
#include "core/database/app_database.h"
#include "core/database/shared_rows.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/painting/board_note_style.h"
#include "core/sync/mutation_writer.h"
#include "core/sync_codec/board_layer_visibility.h"
#include "core/time/clock.h"
#include "features/tactics/data/repository/tactic_board_store.h"
#include "features/tactics/data/repository/tactic_edit_queue.h"
#include "features/tactics/domain/board/player_clipboard.h"
#include "features/tactics/domain/editing/board_delta.h"
#include "features/tactics/domain/editing/tactic_board_snapshot.h"
#include "features/tactics/domain/library/tactic_library.h"
#include "features/tactics/domain/library/tactic_tags.h"
#include "features/tactics/domain/simulation/tactic_document.h"
#include "shared/models/marker_appearance.h"

namespace corvane::tactics {

/// Whether a shared item exists locally.
enum class ContentPresence { present, missing, deleted };

/// The catalogue fields `updateCatalog` may change; an absent one keeps the stored value.
struct TacticCatalogFields {
    std::optional<std::string> name{};
    std::optional<std::string> playType{};
    std::optional<std::string> category{};
    std::optional<std::string> phaseSide{};
    std::optional<std::string> style{};
    std::optional<std::int64_t> rating{};
};

/// The board preferences `updateBoardPrefs` may change; an absent one keeps the stored value.
struct TacticBoardPrefs {
    std::optional<models::MarkerAppearance> appearance{};
    std::optional<BoardLayerVisibility> layers{};
};

class TacticRepository : public std::enable_shared_from_this<TacticRepository> {
public:
    struct Options {
        std::shared_ptr<AppDatabase> database;
        std::shared_ptr<MutationWriter> writer;
        /// New row ids (UUID v7 text by default).
        std::function<std::string()> newId{};
        std::shared_ptr<const Clock> clock = SystemClock::shared();
        /// Shared by every repository of one container; a fresh one when absent.
        std::shared_ptr<TacticEditQueue> queue{};
    };

    static std::shared_ptr<TacticRepository> create(Options options);

    const std::shared_ptr<AppDatabase>& database() const { return _database; }
    const std::shared_ptr<MutationWriter>& writer() const { return _writer; }

    // Stream reads: the full result at once and again after every commit that changed a table the
    // query reads.

    /// The tactic while it is not soft-deleted (archived tactics included).
    Stream<std::optional<db::Tactic>> watchById(const std::string& tacticId) const;
    /// The workspace's live tactics that are not archived, most recently updated first, as the
    /// library's compact rows. Every listener shares the rows of a value.
    Stream<SharedRows<TacticLibraryRow>> watchLibrary(const std::string& workspaceId) const;
    /// The same tactics as whole rows, without their stored documents (`documentJson` reads as null).
    Stream<SharedRows<db::Tactic>> watchWorkspaceTactics(const std::string& workspaceId) const;
    /// What a library card's picture draws of the tactic; none while it is missing or deleted.
    Stream<std::optional<TacticLibraryBoard>> watchLibraryBoard(const std::string& tacticId) const;
    Stream<std::vector<db::TacticPlacement>> watchPlacements(const std::string& tacticId) const;
    Stream<std::vector<db::TacticFrame>> watchFrames(const std::string& tacticId) const;
    /// The poses of the tactic's own frames, in no defined order.
    Stream<std::vector<db::TacticFramePose>> watchPoses(const std::string& tacticId) const;
    Stream<std::vector<db::TacticAction>> watchArrows(const std::string& tacticId) const;
    Stream<std::vector<db::TacticNote>> watchNotes(const std::string& tacticId) const;
    /// Per library tactic, the number of distinct live matches of the workspace holding a live copy.
    Stream<std::map<std::string, std::int64_t>> watchMatchUsage(const std::string& workspaceId) const;
    Stream<ContentPresence> watchPresence(const std::string& tacticId) const;
    /// The tactic's sport: its preferred field view's, else its team's, else the active
    /// workspace's, else "football" (blank ids count as none).
    Stream<std::string> watchSportId(const std::string& tacticId) const;

    // One-shot reads.

    /// The tactic row, soft-deleted or not; fails with StateError when no row has the id.
    QFuture<db::Tactic> getById(const std::string& tacticId) const;
    QFuture<std::vector<db::TacticPlacement>> livePlacements(const std::string& tacticId) const;
    QFuture<std::vector<db::TacticFrame>> liveFrames(const std::string& tacticId) const;
    QFuture<std::vector<db::TacticFramePose>> livePoses(const std::string& tacticId) const;
    QFuture<std::string> tacticIdForFrame(const std::string& frameId) const;
    QFuture<TacticBoardSnapshot> boardSnapshot(const std::string& tacticId) const;

    // Placements and poses.

    QFuture<db::TacticPlacement> addSlot(geometry::Point2 point, std::string tacticId,
                                         std::optional<std::string> roleCode = std::nullopt,
                                         std::string side = "own");
    QFuture<std::vector<db::TacticPlacement>> pastePlayers(PlayerClipboard clipboard, std::string tacticId,
                                                           double step);
    QFuture<void> removePlacement(db::TacticPlacement placement);
    QFuture<void> removePlayers(std::vector<db::TacticPlacement> placements);
    /// One write: the base position, frame 0's pose and what follows the player commit together.
    QFuture<void> movePlacement(db::TacticPlacement placement, geometry::Point2 target,
                                bool followBall = true);
    /// One write, on the given frame (frame 0 or none: `movePlacement`).
    QFuture<void> moveOnFrame(geometry::Point2 target, std::optional<db::TacticFrame> frame,
                              db::TacticPlacement placement, bool followBall = true);
    QFuture<void> movePlayersOnFrame(geometry::Point2 offset, std::optional<db::TacticFrame> frame,
                                     std::vector<db::TacticPlacement> placements);
    QFuture<void> updatePose(db::TacticFramePose pose, geometry::Point2 target);

    // Notes.

    QFuture<db::TacticNote> addNote(std::string tacticId, geometry::Point2 point, BoardNoteStyle style);
    QFuture<void> moveNote(db::TacticNote note, geometry::Point2 point);
    QFuture<void> updateNoteStyle(db::TacticNote note, BoardNoteStyle style);
    QFuture<void> removeNote(db::TacticNote note);

    // Frames and cameras.

    /// One write: the frames after it shift up, the new frame (1800 ms, the camera of the frame it
    /// follows) gets the arrival poses of that frame; a tactic without frames gets frames 0 and 1,
    /// both with `camera`. Completes with the tactic's frames.
    QFuture<std::vector<db::TacticFrame>> addFrame(std::string tacticId, std::optional<db::TacticFrame> after,
                                                   std::optional<geometry::OrbitCameraState> camera,
                                                   std::string sportId);
    /// The frames compiled from the arrows' step numbers; with `commitToDatabase` they are written
    /// straight to the tables (by id), for a caller that runs this inside its own write.
    QFuture<CompiledTacticGraph> syncCanonicalFrames(std::string tacticId, bool commitToDatabase = false);
    /// One write: the frame, its arrows, poses and notes, and the renumbering of the frames after it.
    QFuture<void> deleteFrame(db::TacticFrame frame);
    QFuture<void> updateFrameDuration(db::TacticFrame frame, std::int64_t durationMs);
    QFuture<void> updateFrameCamera(db::TacticFrame frame, std::optional<geometry::OrbitCameraState> camera,
                                    std::optional<std::string> fieldViewId);
    /// Writes the tactic row directly, not through the write path: the change reaches the outbox
    /// with the tactic's next write.
    QFuture<void> updateCamera(std::string tacticId, std::optional<geometry::OrbitCameraState> camera,
                               std::optional<std::string> fieldViewId);
    /// The camera clamped to the default limits as JSON text; nothing without a camera.
    static std::optional<std::string> encodeCamera(const std::optional<geometry::OrbitCameraState>& camera);

    // Arrows.

    using NewArrow = TacticBoardStore::NewArrow;
    /// One write: the arrow and its effect on the next frame. Nothing when the arrow rules refuse it.
    QFuture<std::optional<db::TacticAction>> addArrow(NewArrow request);
    /// One write: the rewritten arrow and its effect on the next frame; false when refused.
    QFuture<bool> moveArrow(db::TacticAction arrow, StrokePath path,
                            std::optional<ArrowLift> lift = std::nullopt,
                            std::optional<FootHit> lockStart = std::nullopt,
                            std::optional<FootHit> lockEnd = std::nullopt);
    QFuture<void> updateArrowStyle(db::TacticAction arrow, LineStyle wanted);
    QFuture<void> removeArrow(db::TacticAction arrow);
    QFuture<void> updateArrowStepT(db::TacticAction arrow, double t);
    QFuture<void> updateArrowShowInMatches(db::TacticAction arrow, bool shown);

    // Board deltas.

    /// One write: removals, then upserts, decided on a snapshot taken inside it. Rows of other
    /// tactics are skipped (and logged); an empty delta reads and writes nothing.
    QFuture<void> applyBoardDelta(std::string tacticId, BoardDelta delta);
    /// A peer's op: the same tactic-scoped write in the tactic's queue, without the writability
    /// check, the dirty flag or an outbox row, so the board follows the session without counting as
    /// a change of this device (the peer pushes it; a viewer may not).
    QFuture<void> mirrorBoardDelta(std::string tacticId, BoardDelta delta);
    /// Notes an op this device sent to the live session (see AgreedRows::noteSent).
    QFuture<void> noteSentBoardDelta(std::string tacticId, BoardDelta delta);

    // The tactic root.

    /// Without an appearance or layers, the defaults are stored.
    QFuture<db::Tactic> create(std::optional<models::MarkerAppearance> markerAppearance,
                               std::optional<std::string> layerVisibility, std::string name,
                               std::string playType, std::string workspaceId);
    QFuture<db::Tactic> clone(db::Tactic source, std::string name);
    QFuture<bool> saveDocument(std::string documentHash, TacticDocument document, std::string tacticId);
    QFuture<void> saveRevision(db::Tactic tactic);
    QFuture<void> updateCatalog(std::string tacticId, std::string tags, TacticCatalogFields fields = {});
    QFuture<void> addTagToMany(std::vector<std::string> tacticIds, TacticTag tag);
    /// Writes only when the result differs from the stored values as decoded (a null column reads
    /// as the default); fails with StateError when the tactic does not exist.
    QFuture<void> updateBoardPrefs(std::string tacticId, TacticBoardPrefs prefs = {});
    QFuture<void> remove(std::string tacticId);
    QFuture<void> removeMany(std::vector<std::string> tacticIds);
    QFuture<void> archive(std::string tacticId);
    QFuture<void> archiveMany(std::vector<std::string> tacticIds);

private:
    explicit TacticRepository(Options options);

    SyncRoot rootOf(const std::string& tacticId) const;

    /// A board edit's body, run on the database worker inside the write (and again when the database
    /// was locked): whether it changed anything.
    using BoardBody = std::function<bool(TacticBoardStore&)>;
    /// Whether a body that changed nothing still commits (and marks the tactic for synchronisation).
    enum class Unchanged { commits, rollsBack };
    /// `body(store)` as one write under the tactic's root, after the queued edits of the tactic.
    /// Completes with the body's answer; false also when it rolled back.
    QFuture<bool> editBoard(std::string tacticId, BoardBody body, Unchanged unchanged = Unchanged::commits);
    /// The write of `editBoard` without the queue, for an edit that already runs in it.
    QFuture<bool> writeBoard(std::string tacticId, BoardBody body, Unchanged unchanged = Unchanged::commits);
    /// `edit()` after the queued edits of the tactic.
    template <typename T>
    QFuture<T> queued(const std::string& tacticId, std::function<QFuture<T>()> edit);

    QFuture<db::TacticPlacement> addSlotNow(geometry::Point2 point, std::string tacticId,
                                            std::optional<std::string> roleCode, std::string side);
    QFuture<void> updatePoseNow(db::TacticFramePose pose, geometry::Point2 target);
    QFuture<void> updateFrameCameraNow(db::TacticFrame frame,
                                       std::optional<geometry::OrbitCameraState> camera,
                                       std::optional<std::string> fieldViewId);
    QFuture<void> updateArrowStepTNow(db::TacticAction arrow, double t);
    QFuture<void> syncFrameZeroCamera(std::string tacticId, std::optional<geometry::OrbitCameraState> camera);
    QFuture<void> updateCameraNow(std::string tacticId, std::optional<geometry::OrbitCameraState> camera,
                                  std::optional<std::string> fieldViewId);
    QFuture<bool> saveDocumentNow(std::string documentHash, TacticDocument document, std::string tacticId);
    QFuture<void> updateCatalogNow(std::string tacticId, std::string tags, TacticCatalogFields fields);
    QFuture<void> updateBoardPrefsNow(std::string tacticId, TacticBoardPrefs prefs);
    QFuture<void> addTagNow(std::string tacticId, TacticTag tag);

    std::shared_ptr<AppDatabase> _database;
    std::shared_ptr<MutationWriter> _writer;
    std::function<std::string()> _newId;
    std::shared_ptr<const Clock> _clock;
    std::shared_ptr<TacticEditQueue> _queue;
};

}  // namespace corvane::tactics
