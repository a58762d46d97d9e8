#pragma once

// What the tactic editor reads of subsystems that are built elsewhere: the live session, the sync
// engine, comments, sharing, the AI coach, field views and the team's kit looks. Each is a provider
// whose default serves a local build without that subsystem; the subsystem overrides the provider
// with an adapter over its own state, and tests override it with a double.
#include <QFuture>
#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/database/tables/field_views_table.h"
#include "core/database/tables/sharing_models.h"
#include "core/database/tables/tactics_table.h"
#include "core/database/tables/teams_table.h"
#include "core/geometry/orbit_camera_state.h"
#include "core/geometry/point2.h"
#include "core/json/json_fwd.h"
#include "core/mapping/field_mapping.h"
#include "core/painting/kit_look.h"
#include "core/providers/provider_container.h"
#include "core/sync/sync_status_kind.h"
#include "features/tactics/domain/collaboration/live_session_state.h"
#include "features/tactics/domain/editing/board_edit.h"
#include "features/teams/domain/team_kit_looks.h"
#include "features/workspaces/domain/workspace_access.h"

namespace corvane::tactics {

// Live session.

/// The live session of one tactic: its state and the calls the editor makes. Sends nothing unless
/// joined and writable; never throws towards the editor.
class EditorLiveSession {
public:
    virtual ~EditorLiveSession() = default;
    virtual Observable<TacticLiveSessionState>& state() = 0;
    /// The forward delta, with the verb inferred from the edit.
    virtual void broadcastEdit(const BoardEdit& edit) = 0;
    virtual void broadcastDelta(const BoardDelta& delta, TacticOpVerb verb) = 0;
    /// False when a peer holds the entity.
    virtual bool tryClaim(const std::string& entityId) = 0;
    virtual void release(const std::string& entityId) = 0;
    virtual void sendGesture(const std::string& entityId, const std::optional<std::string>& frameId,
                             TacticGestureKind kind, geometry::Point2 point) = 0;
    virtual void updateSelections(const std::set<std::string>& entityIds) = 0;
    virtual void updateCursor(const std::optional<geometry::Point2>& point) = 0;
    virtual void retryJoin() = 0;
    virtual void leave() = 0;
};

/// Keyed by tactic id; the default is idle and never writable. Disposed once no editor watches it,
/// which ends its session.
extern const ProviderFamily<std::shared_ptr<EditorLiveSession>, std::string> editorLiveSessionProvider;

// Sync engine.

class EditorSync {
public:
    virtual ~EditorSync() = default;
    /// One pass (shared with a running one); never fails.
    virtual QFuture<void> syncNow() = 0;
    /// For the whole local database.
    virtual QFuture<SyncStatusKind> statusFor() = 0;
    /// Pulls shares, notifications and shared content when it can; not waited for.
    virtual void refreshShared() = 0;
    /// After every pass, whatever its outcome (a failed pass changes no data and raises no
    /// revision, yet the status it leaves must show). None without an engine.
    virtual Subscription onPassEnded(std::function<void()>) { return {}; }
};

/// The default has no engine: no pass, no pull, and everything stays on the device.
extern const Provider<std::shared_ptr<EditorSync>> editorSyncProvider;

// Comments.

class EditorComments {
public:
    virtual ~EditorComments() = default;
    virtual QFuture<void> pullThread(const std::string& tacticId) = 0;
    /// The unread comments of the tactic.
    virtual Observable<std::int64_t>& unreadCount(const std::string& tacticId) = 0;
};

/// The default pulls nothing and counts no unread comment.
extern const Provider<std::shared_ptr<EditorComments>> editorCommentsProvider;

// Sharing.

/// What the user may do with a tactic.
struct EditorContentAccess {
    bool canView = false;
    bool canComment = false;
    bool canEdit = false;
    bool canShare = false;
    bool viaShare = false;
    std::optional<std::string> shareId{};

    friend bool operator==(const EditorContentAccess&, const EditorContentAccess&) = default;
};

/// The sharing rule's availability: removed, pending while the row has not arrived, available.
using EditorContentAvailability = sharing::ContentAvailability;

class EditorSharing {
public:
    virtual ~EditorSharing() = default;
    /// By the tactic's workspace id (none while the row is not loaded).
    virtual EditorContentAccess accessFor(const std::string& tacticId,
                                          const std::optional<std::string>& tacticWorkspaceId,
                                          const WorkspaceAccess& workspace, bool signedIn) = 0;
    virtual std::shared_ptr<Observable<EditorContentAvailability>> availability(
        const std::string& tacticId) = 0;
};

/// The default knows no shares: an item of the active workspace may be viewed and commented on,
/// and edited and shared when the role may write; anything else nothing. Availability follows the
/// local row (`TacticRepository::watchPresence`).
extern const Provider<std::shared_ptr<EditorSharing>> editorSharingProvider;

/// The default's rule, for adapters that add shares on top of it.
EditorContentAccess ownWorkspaceAccess(const std::optional<std::string>& tacticWorkspaceId,
                                       const WorkspaceAccess& workspace, bool signedIn);

// AI coach.

/// The AI coach's view of the board the proposal was made for.
struct EditorPlaysageContext {
    std::string tacticId{};
    std::string workspaceId{};
    std::optional<std::string> teamId{};
    std::string language = "en";
    std::string viewKind = "procedural";
    /// Metres.
    double pitchWidthM = 68.0;
    double pitchLengthM = 105.0;
    std::string sportId = "football";
    std::string fingerprint{};
    /// The coach's own captured context, carried through the editor unchanged.
    std::any detail{};
};

/// A camera proposal's entries: degrees, a factor and canonical focus.
struct EditorPlaysageCameraMove {
    double rotateDeg = 0.0;
    double zoom = 1.0;
    double focusX = 0.5;
    double focusY = 0.5;
};

struct EditorPlaysageProposal {
    std::string kind{};
    std::optional<EditorPlaysageCameraMove> camera{};
    /// The coach's own validated reply, carried through the editor unchanged.
    std::any detail{};
};

/// The coach panel's conversation, created by the editor and dropped when it closes; the coach
/// keeps its own record in `state`, so reopening the panel continues it.
struct EditorPlaysageSession {
    std::any state{};
};

class EditorPlaysage {
public:
    using ApplyPlay = std::function<QFuture<void>(EditorPlaysageContext, EditorPlaysageProposal)>;
    /// The board as shown, described for the coach (kind, camera, references, placements drawn).
    using ViewContext = std::function<OrderedJson()>;
    virtual ~EditorPlaysage() = default;
    /// Shows the panel over `session` and completes when it has closed.
    virtual QFuture<void> openPanel(const std::string& tacticId, std::shared_ptr<EditorPlaysageSession> session,
                                    ViewContext viewContext, ApplyPlay applyPlay, ApplyPlay applyCamera) = 0;
    virtual QFuture<EditorPlaysageContext> capture(const std::string& tacticId, const std::string& language,
                                                   const OrderedJson& viewContext,
                                                   const std::optional<std::string>& teamId) = 0;
    /// Writes the proposal in one write; its edit, or none.
    virtual QFuture<std::optional<BoardEdit>> apply(const EditorPlaysageContext& context,
                                                    const OrderedJson& viewContext,
                                                    const EditorPlaysageProposal& proposal) = 0;
};

/// The default has no panel: opening it closes it at once.
extern const Provider<std::shared_ptr<EditorPlaysage>> editorPlaysageProvider;

// Field views.

class EditorFieldViews {
public:
    virtual ~EditorFieldViews() = default;
    /// The views the board may show.
    virtual Observable<std::vector<db::FieldView>>& selectableViews() = 0;
    /// Stores a new procedural view of the workspace.
    virtual QFuture<void> saveCameraPreset(geometry::OrbitCameraState camera, std::string name) = 0;
    /// The view's mapping from its camera or its stored transforms, or none.
    virtual std::optional<mapping::FieldMapping> mappingFor(const db::FieldView& view) = 0;
};

/// The default is the field-view repository's: the selectable views of the active workspace's sport
/// (none while they load), `FieldViewRepository::mappingFor` and its camera presets.
extern const Provider<std::shared_ptr<EditorFieldViews>> editorFieldViewsProvider;

/// A view with an orbit camera (procedural), not calibrated from a photo.
bool isProceduralView(const db::FieldView& view);
std::optional<geometry::OrbitCameraState> viewCamera(const db::FieldView& view);

// Teams.

/// The kit looks of the active team, as the board and new arrows use them.
struct EditorKitLooks {
    teams::KitLook own = teams::TeamKitLooks::builtIn().main;
    teams::KitLook ownGoalkeeper = teams::TeamKitLooks::builtIn().goalkeeper;
    teams::KitLook opposition = teams::TeamKitLooks::builtIn().opposition;
    /// The team whose kits these are; its crest stands on the board's crest notes.
    std::optional<db::Team> team{};

    friend bool operator==(const EditorKitLooks&, const EditorKitLooks&) = default;
};

/// The active team's kits (`TeamKitLooks::of`), the built-in looks while there is none.
extern const Provider<Observable<EditorKitLooks>> editorKitLooksProvider;

}  // namespace corvane::tactics

