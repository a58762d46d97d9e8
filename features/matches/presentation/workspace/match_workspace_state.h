#pragma once

// Everything the match workspace does, as one object per open match: it watches the match, its
// tactics, the shown tactic's line-up and source tactic, the teams and rosters, rebuilds its board
// context once per event-loop turn after any change, and runs the screen's operations: chrome and
// cover timers, navigation between boards, the overlays, the board stage (mode, canvas inputs,
// playback and bakes), the actions that change the match and the export run. The screen lays itself
// out on it; tests drive it without QML.
//
// Every asynchronous operation goes on after each wait only while the state is mounted, and
// otherwise stops quietly without touching the state or showing a message.
#include <QColor>
#include <QFuture>
#include <QImage>
#include <QObject>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "features/sharing/domain/content_availability.h"
#include "core/async/posted_task.h"
#include "core/database/tables/field_views_table.h"
#include "core/database/tables/match_assignments_table.h"
#include "core/database/tables/match_slots_table.h"
#include "core/database/tables/match_tactics_table.h"
#include "core/database/tables/matches_table.h"
#include "core/database/tables/players_table.h"
#include "core/database/tables/tactic_frames_table.h"
#include "core/database/tables/tactics_table.h"
#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "features/matches/data/match_repository.h"
#include "features/matches/domain/match_export_request.h"
#include "features/matches/domain/match_presentation.h"
#include "features/matches/presentation/workspace/match_workspace_ports.h"
#include "features/tactics/domain/library/tactic_library.h"
#include "features/tactics/domain/simulation/tactic_bake_service.h"
#include "features/tactics/presentation/canvas/field_canvas_inputs.h"
#include "features/tactics/presentation/editor/editor_timers.h"
#include "features/tactics/presentation/playback/tactic_playback_controller.h"
#include "features/teams/domain/team_kit_looks.h"

namespace corvane {
class AppLocalizations;
}

namespace corvane::tactics {
class FieldCanvas;
}

namespace corvane::matches {

/// The drawing mode of the board, in this order.
enum class MatchBoardMode { still, frame, motion };

enum class MatchReplaceKind { substitution, positionChange };

/// A replacement waiting for confirmation in the replace overlay.
struct MatchReplaceDraft {
    db::MatchSlot slot;
    db::Player outgoing;
    db::Player incoming;
    MatchReplaceKind kind = MatchReplaceKind::substitution;
    bool wholeMatch = false;

    MatchReplaceDraft copyWith(bool nextWholeMatch) const {
        MatchReplaceDraft next = *this;
        next.wholeMatch = nextWholeMatch;
        return next;
    }
};

/// What the screen shows instead of the workspace: the gate rule shared with the editor.
using MatchWorkspaceGate = sharing::ContentGate;

/// The values every rebuild derives from the watched data and the state's fields.
struct MatchWorkspaceBuild {
    MatchWorkspaceGate gate = MatchWorkspaceGate::loading;
    std::optional<db::Matche> match{};
    std::vector<db::MatchTactic> tactics{};
    std::string sportId = "football";
    /// The match's own sport (the shared-sport page's), the workspace's until it is known.
    std::string matchSportId = "football";
    sports::TacticTaxonomy taxonomy{};
    MatchTacticIndex index{};
    std::optional<db::MatchTactic> shown{};
    std::optional<db::Tactic> source{};
    std::optional<db::Team> ownTeam{};
    std::optional<db::Team> opponent{};
    std::vector<db::Player> ownRoster{};
    std::vector<db::Player> opponentRoster{};
    /// Own roster first, then the opponent's.
    std::vector<db::Player> players{};
    std::vector<db::MatchSlot> slots{};
    MatchBoardContent::AssignmentsBySlot assignmentsBySlot{};
    std::vector<db::MatchAssignment> matchAssignments{};
    std::set<std::string> assignedPlayerIds{};
    /// Source tactic id to its stored play type, over the workspace's tactics.
    std::unordered_map<std::string, std::optional<std::string>> playTypes{};
    std::optional<MatchPresentationPosition> position{};
    std::optional<db::MatchTactic> previousTactic{};
    std::optional<db::MatchTactic> nextTactic{};
    std::optional<db::MatchTactic> previousType{};
    std::optional<db::MatchTactic> nextType{};
    bool hasBothPlayTypes = false;
    MatchContentAccess access{};
    std::int64_t unreadComments = 0;
    bool swipeHintDismissed = false;
    bool viewOnly = false;

    // The board.
    std::vector<db::FieldView> views{};
    std::optional<db::FieldView> view{};
    bool procedural = false;
    std::optional<geometry::OrbitCameraState> camera{};
    MatchBoardMode mode = MatchBoardMode::still;
    bool interactive = false;
    teams::TeamKitLooks kitLooks = teams::TeamKitLooks::builtIn();
    models::MarkerAppearance appearance{};
    BoardLayerVisibility layers{};
    /// The library the catalog picker shows, loaded while it is open.
    tactics::TacticLibraryInput catalog{};
    /// The caption box's lines; empty when it does not show.
    std::vector<std::string> captions{};
    tactics::FieldCanvasInputs canvas{};
};

/// One captured board: raw premultiplied RGBA, rows top down.
struct MatchBoardFrame {
    QByteArray rgba;
    int width = 0;
    int height = 0;
};

class MatchWorkspaceState : public QObject {
    Q_OBJECT

public:
    struct Dependencies {
        ProviderContainer& container;
        std::shared_ptr<MatchWorkspaceUi> ui = std::make_shared<SilentMatchWorkspaceUi>();
        /// The playback's ticker.
        tactics::TickerFactory tickers{};
        tactics::EditorTimerFactory timers = tactics::EditorTimerFactory::qt();
        /// The screen's own bake service; a Qt one when absent.
        std::function<std::unique_ptr<tactics::TacticBakeService>()> bakeService{};
        /// Texts; English when absent.
        const AppLocalizations* localizations = nullptr;
        /// Resolves once the board has painted what the state last gave it; at once when absent.
        std::function<QFuture<void>()> waitPaint{};
    };

    static constexpr int kChromeHideMs = 4000;
    static constexpr int kCoverMs = 1100;
    static constexpr int kCoverEntranceMs = 420;
    static constexpr int kCommentsPollMs = 45000;
    /// PNG captures and the PDF boards: twice the logical board size.
    static constexpr double kCapturePixelRatio = 2.0;
    /// The longer side of a video frame, pixels.
    static constexpr int kVideoLongSide = 1280;

    MatchWorkspaceState(Dependencies dependencies, std::string matchId, bool openComments = false,
                        QObject* parent = nullptr);
    ~MatchWorkspaceState() override;

    /// The first call subscribes, starts the shared pull, the comment pull and its poll; later calls
    /// do nothing.
    void start();
    /// Cancels every timer and the bake service; the state is no longer mounted.
    void dispose();
    bool mounted() const { return *_alive; }

    const std::string& matchId() const { return _matchId; }
    const MatchWorkspaceBuild& build() const { return _build; }
    tactics::TacticPlaybackController& playback() { return *_playback; }
    std::int64_t rebuildCount() const { return _rebuilds; }
    /// Runs a pending rebuild now (tests and benchmarks; the event loop runs it otherwise).
    void flushRebuild();
    /// The logical size of the board, points; captures render it.
    void setBoardSize(double width, double height);

    // Fields.

    const std::optional<std::string>& tacticId() const { return _tacticId; }
    const std::optional<std::string>& selectedPlacementId() const { return _selectedPlacementId; }
    bool chromeVisible() const { return _chromeVisible; }
    const std::optional<std::string>& coverLabel() const { return _coverLabel; }
    const std::optional<std::string>& coverSupporting() const { return _coverSupporting; }
    const std::optional<db::MatchSlot>& assignSlot() const { return _assignSlot; }
    const std::optional<MatchReplaceDraft>& replaceDraft() const { return _replaceDraft; }
    bool overviewOpen() const { return _overviewOpen; }
    bool catalogOpen() const { return _catalogOpen; }
    bool exportOpen() const { return _exportOpen; }
    bool preferencesOpen() const { return _preferencesOpen; }
    bool exporting() const { return _exporting; }
    bool capturing() const { return _capturing; }
    int exportDone() const { return _exportDone; }
    int exportTotal() const { return _exportTotal; }
    const MatchExportRequest& exportRequest() const { return _exportRequest; }
    const std::optional<MatchPresentationPosition>& exportPosition() const { return _exportPosition; }
    const std::optional<std::string>& exportCaption() const { return _exportCaption; }
    const std::optional<std::string>& attachedSourceId() const { return _attachedSourceId; }
    bool overlayOpen() const;

    // Chrome, cover and overlays.

    void revealChrome();
    void hideChrome();
    void scheduleChromeHide();
    void dismissCover();
    void togglePlay();
    void openOverview();
    void closeOverview();
    /// Closes the overview and shows the tactic without a cover.
    void selectFromOverview(const std::string& tacticId);
    void openCatalog();
    void closeCatalog();
    void openExport();
    void closeExport();
    void setExportRequest(const MatchExportRequest& request);
    void togglePreferences();
    void closePreferences();
    void closeAssignDrawer();
    /// The system back: refused (and the preferences panel closed) while the panel is open.
    bool allowBack();
    void back();
    QFuture<void> dismissSwipeHint();
    void share();
    void openComments();
    QFuture<void> openCommentsOnStart();

    // Navigation.

    void showTactic(const db::MatchTactic& tactic, std::optional<std::string> coverLabel = std::nullopt,
                    std::optional<std::string> coverSupporting = std::nullopt);
    void showTypedTactic(const db::MatchTactic& target);
    void showType(const db::MatchTactic& tactic);
    void swipeHorizontal(int direction);
    void swipeVertical(int direction);
    void previousTactic();
    void nextTactic();
    void previousType();
    void nextType();
    void selectPlayType(const std::string& playType);
    static std::string tacticCountLabel(std::size_t count);
    /// "attack" or "defense" of a match tactic, by its source tactic.
    std::string playTypeOf(const db::MatchTactic& tactic) const;
    /// `playTypeOf` as the presentation rules take it.
    PlayTypeOf playTypes() const;

    // The board.

    /// A tap on a board placement: highlights it, shows the chrome and, for an editor, opens the
    /// assign drawer of a player slot.
    void selectPlacement(const std::optional<db::TacticPlacement>& placement);
    /// Loads and bakes a source tactic at once (the cache answers a known one); none when missing.
    QFuture<tactics::BakeResultPtr> bakeSource(std::string sourceTacticId);

    // Actions.

    QFuture<void> addFromCatalog(std::vector<db::Tactic> tactics);
    /// The picker's choice by id, in the given order; ids no longer in the library are left out.
    QFuture<void> addFromCatalogIds(const std::vector<std::string>& tacticIds);
    /// The assign drawer's result: a player id, or none to clear the slot.
    QFuture<void> onAssignSubmit(std::optional<std::string> playerId);
    void setReplaceWholeMatch(bool wholeMatch);
    void replaceBack();
    QFuture<void> confirmReplace();
    int affectedReplaceCount() const;
    QFuture<void> removeTactic(db::MatchTactic tactic);
    QFuture<void> deleteMatch();

    // Export.

    /// The export run over the index and the tactic on the stage of the current build.
    QFuture<void> runExport();
    /// The board and caption box as they are now, at the given pixel ratio; transparent around
    /// them, or on an opaque `backdrop`.
    QImage renderBoard(double pixelRatio, std::optional<QColor> backdrop = std::nullopt) const;

Q_SIGNALS:
    /// After every rebuild.
    void rebuilt();

private:
    struct Watches;
    struct Export;

    void scheduleRebuild();
    void rebuild();
    void followShown(const std::optional<db::MatchTactic>& shown);
    void followSource(const std::optional<std::string>& sourceId);
    void followTeams(const std::optional<std::string>& ownId, const std::optional<std::string>& opponentId);
    void followCatalog(const std::optional<std::string>& workspaceId);
    void prepareBoard(MatchWorkspaceBuild& next);
    void scheduleBake(const db::Tactic& source, const tactics::TacticClip& clip);
    tactics::TacticDocument documentFor(const std::string& sourceId, const tactics::TacticClip& clip) const;
    void onPlaybackTick();
    void openOverlay(const std::function<void()>& change);
    void closeOverlay(const std::function<void()>& change);
    void notify(const std::string& text) const;
    std::string errorText(const std::exception_ptr& error) const;
    /// Starts an operation; its failure becomes a message.
    void run(QFuture<void> operation);
    std::shared_ptr<MatchRepository> repository() const;
    QFuture<void> waitPaint(int frames = 1);
    QFuture<void> assignEmpty(db::MatchSlot slot, std::string playerId);
    QFuture<void> moveOnField(db::MatchSlot slot, std::string playerId);
    QFuture<void> clearSlot(std::optional<db::MatchAssignment> assignment);
    /// Awaits a line-up write; then its message, or the failure's.
    QFuture<void> writeThenNotify(QFuture<void> write, std::string done);

    QFuture<void> prepareExportBoard(db::MatchTactic tactic);
    /// `quality` as `QImage::save` takes it for PNG.
    /// The board for a PDF page: on white, as the page shows it, so the writer embeds it without a
    /// transparency mask.
    QImage capturePage();
    QImage captureImage();
    static std::optional<QByteArray> encodePng(const QImage& image, int quality);
    QFuture<QList<QImage>> capturePhasePanels();
    QFuture<void> runVideoExport(std::vector<db::MatchTactic> list, MatchExportRequest request);
    QFuture<std::pair<bool, std::int64_t>> clipTiming(db::MatchTactic tactic);
    QFuture<bool> encodeTacticVideo(bool animated, std::int64_t durationMs, QString file);
    std::optional<MatchBoardFrame> captureRgba(std::optional<QSize> frameSize = std::nullopt);
    void tickExportProgress();

    Dependencies _deps;
    std::string _matchId;
    bool _openCommentsOnStart = false;
    std::unique_ptr<AppLocalizations> _ownLocalizations;
    const AppLocalizations* _l = nullptr;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);

    std::unique_ptr<tactics::TacticPlaybackController> _playback;
    std::unique_ptr<tactics::TacticBakeService> _bakes;
    std::optional<std::string> _tacticId;
    std::optional<std::string> _selectedPlacementId;
    bool _chromeVisible = true;
    bool _wasPlaying = false;
    std::optional<std::string> _coverLabel;
    std::optional<std::string> _coverSupporting;
    std::unique_ptr<tactics::EditorTimer> _chromeTimer;
    std::unique_ptr<tactics::EditorTimer> _coverTimer;
    std::unique_ptr<tactics::EditorTimer> _commentsTimer;
    std::optional<db::MatchSlot> _assignSlot;
    std::optional<MatchReplaceDraft> _replaceDraft;
    bool _overviewOpen = false;
    bool _catalogOpen = false;
    bool _exportOpen = false;
    bool _preferencesOpen = false;
    bool _started = false;
    bool _exporting = false;
    bool _capturing = false;
    int _exportDone = 0;
    int _exportTotal = 0;
    MatchExportRequest _exportRequest{};
    std::optional<MatchPresentationPosition> _exportPosition;
    std::optional<std::string> _exportCaption;
    std::optional<models::MarkerAppearance> _lastAppearance;
    std::optional<BoardLayerVisibility> _lastLayers;
    std::optional<std::string> _attachedSourceId;
    /// The offscreen board that captures render: the stage's inputs and caption box.
    mutable std::unique_ptr<tactics::FieldCanvas> _captureCanvas;
    double _boardWidth = 1280.0;
    double _boardHeight = 720.0;

    MatchWorkspaceBuild _build;
    PostedTask _rebuildTask{this, [this] {
                                rebuild();
                            }};
    bool _inRebuild = false;
    std::int64_t _rebuilds = 0;
    std::unique_ptr<Watches> _watches;
    Subscription _playbackListening;
};

}  // namespace corvane::matches
