/*
 * Holds the live state of one match workspace and turns its data streams into a single build that
 * the view can draw. Once started, every followed stream, timer and user action only asks for a
 * rebuild; the rebuild reads the latest values, decides which tactic is shown, moves the dependent
 * subscriptions to it and announces the result. Playback, overlays and the fading chrome share the
 * same flags, so their order of change matters. Asynchronous work checks a shared alive flag,
 * which disposal clears, before it touches the state again.
 */
#include "features/matches/presentation/workspace/match_workspace_state.h"

#include <QDebug>
#include <algorithm>

#include "core/async/future_failure.h"
#include "core/async/stream_value.h"
#include "core/coroutines/future_task.h"
#include "core/providers/followed_value.h"
#include "core/sports/sport_registry.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/matches/data/match_presentation_prefs.h"
#include "features/matches/data/match_providers.h"
#include "features/matches/presentation/workspace/match_workspace_watches.h"
#include "features/roster/data/player_providers.h"
#include "features/tactics/data/bake/qt_bake_service.h"
#include "features/tactics/data/playback_prefs/tactic_playback_speed_controller.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/library/tactic_catalog.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/tactics/presentation/playback/frame_clock_ticker.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "shared/startup/startup_ports.h"

namespace corvane::matches {

// Builds the helpers but follows no data; that waits for start(). Optional dependencies get their
// defaults first, because the bake service and the playback are created from them.
MatchWorkspaceState::MatchWorkspaceState(Dependencies dependencies, std::string matchId, bool openComments,
                                         QObject* parent)
    : QObject(parent)
    , _deps(std::move(dependencies))
    , _matchId(std::move(matchId))
    , _openCommentsOnStart(openComments) {
    if (_deps.localizations != nullptr) {
        _l = _deps.localizations;
    } else {
        // _l is a plain pointer, so the fallback texts are kept in a member that owns them.
        _ownLocalizations = lookupAppLocalizations(Locale("en"));
        _l = _ownLocalizations.get();
    }
    if (!_deps.tickers) {
        _deps.tickers = tactics::FrameClockTicker::factory();
    }
    _bakes = _deps.bakeService ? _deps.bakeService() : tactics::makeQtBakeService();
    _chromeTimer = _deps.timers.singleShot();
    _coverTimer = _deps.timers.singleShot();
    _commentsTimer = _deps.timers.repeating();
    _playback = std::make_unique<tactics::TacticPlaybackController>(_deps.tickers());
    // The listener lasts as long as this subscription is held; dispose() ends it by assigning an
    // empty one.
    _playbackListening = _playback->listen([this] { onPlaybackTick(); });
    scheduleChromeHide();
}

MatchWorkspaceState::~MatchWorkspaceState() {
    dispose();
}

// Works once: a second call, or one after dispose(), returns at once. The watches are created
// here, and rebuild() does nothing until they exist.
void MatchWorkspaceState::start() {
    if (_started || !mounted()) {
        return;
    }
    _started = true;
    auto& container = _deps.container;
    _watches = std::make_unique<Watches>();
    Watches& w = *_watches;
    const auto changed = [this] {
        scheduleRebuild();
    };
    w.access.follow(container, workspaceAccessProvider, changed);
    w.session.follow(container, startupSessionProvider, changed);
    w.match.follow(container, matchByIdProvider(_matchId), changed);
    w.tactics.follow(container, matchTacticsProvider(_matchId), changed);
    w.matchAssignments.follow(container, matchWideAssignmentsProvider(_matchId), changed);
    w.homeClub.follow(container, teams::homeClubProvider, changed);
    w.prefs.follow(container, matchPresentationPrefsProvider, changed);
    w.speed.follow(container, tactics::tacticPlaybackSpeedProvider, changed);
    w.contentHeld = container.listen(matchWorkspaceContentProvider);
    w.content = *container.read(matchWorkspaceContentProvider);
    w.unreadListening = w.content->unreadCount(_matchId).listen([changed](const auto&) { changed(); });
    w.availability = w.content->availability(_matchId);
    w.availabilityListening = w.availability->listen([changed](const auto&) { changed(); });
    w.matchSport.follow(container, matchSportIdProvider(_matchId), changed);
    w.fieldViewsHeld = container.listen<std::shared_ptr<tactics::EditorFieldViews>>(
        tactics::editorFieldViewsProvider,
        [this, changed](const std::shared_ptr<std::shared_ptr<tactics::EditorFieldViews>>& port) {
            // Runs when the field view port changes. The watches then move to the new port, and
            // its subscription replaces the one on the old port.
            Watches& held = *_watches;
            held.fieldViews = *port;
            // A new port that lists nothing yet does not empty the board: the former views stay
            // until the port reports a list of its own.
            if (!held.fieldViews->selectableViews().state().empty()) {
                held.views = held.fieldViews->selectableViews().state();
            }
            held.viewsListening = held.fieldViews->selectableViews().listen(
                [this, changed](const std::vector<db::FieldView>& views) {
                    _watches->views = views;
                    changed();
                });
            changed();
        });
    // The current port is read directly, without waiting for the listener above to be called.
    w.fieldViews = *container.read(tactics::editorFieldViewsProvider);
    w.views = w.fieldViews->selectableViews().state();
    w.viewsListening =
        w.fieldViews->selectableViews().listen([this, changed](const std::vector<db::FieldView>& views) {
            _watches->views = views;
            changed();
        });

    // The shared pull and the thread's pull now and every 45 s; none of them is waited for.
    (*container.read(tactics::editorSyncProvider))->refreshShared();
    // Goes through run(), so a failed pull ends as a message to the user and the next one still
    // happens on time.
    const auto pull = [this] {
        if (mounted() && _watches) {
            run(_watches->content->pullThread(_matchId));
        }
    };
    pull();
    _commentsTimer->start(kCommentsPollMs, pull);
    scheduleRebuild();
    if (_openCommentsOnStart) {
        // After the first frame: the comments sheet once, with the access of that moment.
        QMetaObject::invokeMethod(
            this, [this] { run(openCommentsOnStart()); }, Qt::QueuedConnection);
    }
}

// Waits for the match row first, since the right to comment depends on its workspace. After the
// wait both the flag and the watches are checked, because dispose() may have run meanwhile.
// Without a match row the access is worked out with no workspace id.
QFuture<void> MatchWorkspaceState::openCommentsOnStart() {
    const auto alive = _alive;
    const std::optional<db::Matche> match =
        co_await awaitFuture(detail::firstStreamValue(_deps.container, matchByIdProvider(_matchId)));
    if (!*alive || !_watches) {
        co_return;
    }
    const MatchContentAccess access = _watches->content->accessFor(
        _matchId, match ? std::optional(match->workspaceId) : std::nullopt, _watches->access.get()->state(),
        _watches->session.get()->state().signedIn);
    _deps.ui->openCommentsSheet(access.canComment, _matchId);
}

// May be called early and is called again by the destructor; the flag makes the second call a
// no-op. The flag is cleared first, so that a callback set off by the teardown below already sees
// a dead state.
void MatchWorkspaceState::dispose() {
    if (!*_alive) {
        return;
    }
    *_alive = false;
    _chromeTimer->cancel();
    _coverTimer->cancel();
    _commentsTimer->cancel();
    _bakes->dispose();
    _playbackListening = Subscription();
    _watches.reset();
}

// Requests made during a rebuild are dropped. Following a stream or attaching the clip can report
// a change from inside rebuild(), and without this check every rebuild could ask for the next one.
void MatchWorkspaceState::scheduleRebuild() {
    if (mounted() && !_inRebuild) {
        _rebuildTask.schedule();
    }
}

void MatchWorkspaceState::flushRebuild() {
    _rebuildTask.flush();
}

// Empty sizes are ignored, so the last usable size stays in force for renderBoard(). No rebuild is
// requested, because the builds do not depend on the size.
void MatchWorkspaceState::setBoardSize(double width, double height) {
    if (width <= 0 || height <= 0 || (width == _boardWidth && height == _boardHeight)) {
        return;
    }
    _boardWidth = width;
    _boardHeight = height;
}

// The preferences panel is not counted, so the chrome may still hide while that panel is open.
bool MatchWorkspaceState::overlayOpen() const {
    return _assignSlot || _replaceDraft || _overviewOpen || _catalogOpen || _exportOpen;
}

std::shared_ptr<MatchRepository> MatchWorkspaceState::repository() const {
    return _deps.container.read(matchRepositoryProvider);
}

// Rebuild.

void MatchWorkspaceState::followShown(const std::optional<db::MatchTactic>& shown) {
    Watches& w = *_watches;
    const std::optional<std::string> id = shown ? std::optional(shown->id) : std::nullopt;
    // The subscriptions move only when the id changes. This runs on each rebuild of an open match,
    // and following anew every time would throw away the rows already loaded.
    if (id != w.shownId) {
        w.shownId = id;
        // Cleared before the new ones are followed, so one tactic's slots and assignments never
        // appear under another.
        w.slots = {};
        w.assignments = {};
        if (id) {
            const auto changed = [this] {
                scheduleRebuild();
            };
            w.slots.follow(_deps.container, matchSlotsProvider(*id), changed);
            w.assignments.follow(_deps.container, matchAssignmentsProvider(*id), changed);
        }
    }
    // Outside the check above, because the same match tactic can be given another source.
    followSource(shown ? shown->sourceTacticId : std::nullopt);
}

// All six streams belong to one source and are switched together; otherwise frames of one tactic
// could meet arrows of another. Without an id they stay empty.
void MatchWorkspaceState::followSource(const std::optional<std::string>& sourceId) {
    Watches& w = *_watches;
    if (sourceId == w.sourceId) {
        return;
    }
    w.sourceId = sourceId;
    w.source = {};
    w.placements = {};
    w.frames = {};
    w.poses = {};
    w.arrows = {};
    w.notes = {};
    if (!sourceId) {
        return;
    }
    const auto changed = [this] {
        scheduleRebuild();
    };
    auto& c = _deps.container;
    w.source.follow(c, tactics::tacticByIdProvider(*sourceId), changed);
    w.placements.follow(c, tactics::placementsProvider(*sourceId), changed);
    w.frames.follow(c, tactics::framesProvider(*sourceId), changed);
    w.poses.follow(c, tactics::framePosesProvider(*sourceId), changed);
    w.arrows.follow(c, tactics::arrowsProvider(*sourceId), changed);
    w.notes.follow(c, tactics::notesProvider(*sourceId), changed);
}

// Each side is compared on its own, so a change of opponent leaves the own team and its roster
// loaded. An absent id clears that side only.
void MatchWorkspaceState::followTeams(const std::optional<std::string>& ownId,
                                      const std::optional<std::string>& opponentId) {
    Watches& w = *_watches;
    const auto changed = [this] {
        scheduleRebuild();
    };
    auto& c = _deps.container;
    if (ownId != w.ownTeamId) {
        w.ownTeamId = ownId;
        w.ownTeam = {};
        w.ownRoster = {};
        if (ownId) {
            w.ownTeam.follow(c, teams::teamByIdProvider(*ownId), changed);
            w.ownRoster.follow(c, roster::rosterProvider(*ownId), changed);
        }
    }
    if (opponentId != w.opponentTeamId) {
        w.opponentTeamId = opponentId;
        w.opponentTeam = {};
        w.opponentRoster = {};
        if (opponentId) {
            w.opponentTeam.follow(c, teams::teamByIdProvider(*opponentId), changed);
            w.opponentRoster.follow(c, roster::rosterProvider(*opponentId), changed);
        }
    }
}

PlayTypeOf MatchWorkspaceState::playTypes() const {
    // The returned function reads _build at the moment it is called and not when it is made, so it
    // answers for whichever build is current. It needs this state to be alive.
    return [this](const db::MatchTactic& tactic) {
        return std::optional(playTypeOf(tactic));
    };
}

// An absent id means that the catalog is closed: its streams are dropped, so nothing is followed
// for a picker that no one sees.
void MatchWorkspaceState::followCatalog(const std::optional<std::string>& workspaceId) {
    Watches& w = *_watches;
    if (workspaceId == w.catalogWorkspaceId) {
        return;
    }
    w.catalogWorkspaceId = workspaceId;
    w.catalogTactics = {};
    w.catalogUsage = {};
    w.catalogPrefs = {};
    w.catalogViews = {};
    if (!workspaceId) {
        return;
    }
    const auto changed = [this] {
        scheduleRebuild();
    };
    auto& c = _deps.container;
    w.catalogTactics.follow(c, tactics::tacticsProvider(*workspaceId), changed);
    w.catalogUsage.follow(c, tactics::tacticMatchUsageProvider(*workspaceId), changed);
    w.catalogPrefs.follow(c, tactics::tacticLibraryPrefsProvider, changed);
    w.catalogViews.follow(c, field_views::allFieldViewsProvider, changed);
}

// Looks in the map of the workspace's tactics first, then at the loaded source if the shown tactic
// uses the same one. What is found, or the lack of it, goes through normalizeType(). It reads
// _build, so the play types must be in place before the navigation is worked out.
std::string MatchWorkspaceState::playTypeOf(const db::MatchTactic& tactic) const {
    std::optional<std::string> stored;
    if (tactic.sourceTacticId) {
        if (const auto found = _build.playTypes.find(*tactic.sourceTacticId);
            found != _build.playTypes.end()) {
            stored = found->second;
        } else if (_build.source && _build.shown && _build.shown->sourceTacticId == tactic.sourceTacticId) {
            stored = _build.source->playType;
        }
    } else if (_build.source) {
        stored = _build.source->playType;
    }
    return tactics::TacticCatalog::normalizeType(stored ? std::optional<std::string_view>(*stored)
                                                        : std::nullopt);
}

// Gathers the values into a separate build, swaps it in, then derives the rest from the swapped
// one. The first half settles the access and the gate; the tactic, the teams and the board are
// prepared only when the gate is open. Following and reading alternate, because a later stream
// depends on an id that an earlier one delivers.
void MatchWorkspaceState::rebuild() {
    if (!mounted() || !_watches) {
        return;
    }
    // Makes scheduleRebuild() ignore the changes that this pass causes itself.
    _inRebuild = true;
    ++_rebuilds;
    Watches& w = *_watches;
    MatchWorkspaceBuild next;
    const WorkspaceAccess& access = w.access.get()->state();
    next.sportId = access.sportId().empty() ? std::string("football") : access.sportId();
    next.taxonomy = sports::SportRegistry::require(next.sportId).taxonomy();
    const auto* matchValue = detail::workspaceLoaded(w.match);
    if (matchValue) {
        next.match = *matchValue;
    }
    next.views = w.views;
    sharing::ContentGateFacts facts;
    facts.availability = w.availability->state();
    facts.rowArrived = next.match.has_value();
    facts.loaded = !next.views.empty();
    facts.localMode = w.session.get()->state().localMode;
    // Until the match row arrives, the access and the facts drawn from it keep their defaults.
    if (next.match) {
        next.access = w.content->accessFor(_matchId, next.match->workspaceId, access,
                                           w.session.get()->state().signedIn);
        facts.canView = next.access.canView;
        facts.inActiveWorkspace = access.workspace() && access.workspace()->id == next.match->workspaceId;
    }
    const MatchSportId& matchSport = *w.matchSport.get();
    next.matchSportId = matchSport.state();
    // The status is set only once the sport has been answered; before that the gate sees that it
    // is not known yet.
    if (matchSport.answered()) {
        facts.sportStatus = sharing::sharedSportWorkspaceStatus(access, matchSport.state());
    }
    next.gate = sharing::contentGate(facts);

    if (next.gate == MatchWorkspaceGate::open) {
        const db::Matche& match = *next.match;
        next.tactics = detail::workspaceRows(w.tactics);
        next.index = MatchTacticIndex::from(
            next.tactics, [](const db::MatchTactic& t) { return std::optional(t.category); }, next.taxonomy);
        const auto byId = std::find_if(next.tactics.begin(), next.tactics.end(),
                                       [&](const db::MatchTactic& t) { return t.id == _tacticId; });
        // An id that is not in the list, for example because the tactic was removed, falls back to
        // the first tactic of the index. _tacticId keeps its value, so the chosen tactic is shown
        // again if it returns.
        next.shown = byId != next.tactics.end() ? std::optional(*byId) : next.index.firstTactic();
        followShown(next.shown);
        // Two checks: the pointer tells whether the stream has loaded, and the optional behind it
        // whether the row exists.
        if (const auto* source = detail::workspaceLoaded(w.source); source && *source) {
            next.source = **source;
        }

        // Teams: the own side is the home team unless the workspace's club plays away.
        const auto& homeClub = w.homeClub.get()->state();
        const bool away = MatchBoardSides::weAreAway(match.awayTeamId, match.homeTeamId,
                                                     homeClub ? std::optional(homeClub->id) : std::nullopt);
        // If the workspace's club is the match's away team, the two ids trade places, so the own
        // side comes first in either case.
        followTeams(away ? match.awayTeamId : match.homeTeamId, away ? match.homeTeamId : match.awayTeamId);
        if (const auto* team = detail::workspaceLoaded(w.ownTeam); team && *team) {
            next.ownTeam = **team;
        }
        if (const auto* team = detail::workspaceLoaded(w.opponentTeam); team && *team) {
            next.opponent = **team;
        }
        next.ownRoster = detail::workspaceRows(w.ownRoster);
        next.opponentRoster = detail::workspaceRows(w.opponentRoster);
        next.players = next.ownRoster;
        next.players.insert(next.players.end(), next.opponentRoster.begin(), next.opponentRoster.end());

        if (next.shown) {
            next.slots = detail::workspaceRows(w.slots);
            for (const db::MatchAssignment& row : detail::workspaceRows(w.assignments)) {
                // When two rows name the same slot, the later one wins.
                next.assignmentsBySlot.insert_or_assign(row.slotId, row);
                next.assignedPlayerIds.insert(row.playerId);
            }
        }
        next.matchAssignments = detail::workspaceRows(w.matchAssignments);

        // Play types of the workspace's tactics, by id.
        if (w.workspaceId != match.workspaceId) {
            // Followed again only when the match's workspace changes, for the same reason as the
            // other streams: the loaded rows should outlast a rebuild.
            w.workspaceId = match.workspaceId;
            w.workspaceTactics = {};
            w.workspaceTactics.follow(_deps.container, tactics::workspaceTacticsProvider(match.workspaceId),
                                      [this] { scheduleRebuild(); });
        }
        const std::vector<db::Tactic> workspaceTactics = detail::workspaceRows(w.workspaceTactics);
        // The picker lists the active workspace's library, else the match's.
        const std::string libraryId = access.workspace() ? access.workspace()->id : match.workspaceId;
        // Called on every pass, also with the picker closed, since that is what lets go of its
        // streams.
        followCatalog(_catalogOpen ? std::optional(libraryId) : std::nullopt);
        if (_catalogOpen) {
            tactics::TacticLibraryInput& library = next.catalog;
            library.tactics = detail::workspaceRows(w.catalogTactics);
            if (const auto* usage = detail::workspaceLoaded(w.catalogUsage)) {
                library.usageCounts = {usage->begin(), usage->end()};
            }
            for (const std::string& id : w.catalogPrefs.get()->state().favorites) {
                library.favoriteIds.insert(id);
            }
            library.views = detail::workspaceRows(w.catalogViews);
            library.taxonomy = next.taxonomy;
            library.workspaceSportId = next.sportId;
        }
        for (const db::Tactic& tactic : workspaceTactics) {
            next.playTypes.emplace(tactic.id, tactic.playType);
        }
        // The swap comes before the navigation because playTypeOf() reads _build. Done later, the
        // neighbours of the new tactic would be judged by the play types of the previous build.
        std::swap(_build, next);
        const PlayTypeOf typeOf = playTypes();
        MatchWorkspaceBuild& b = _build;
        b.position = MatchPresentation::positionOf(b.index, b.shown,
                                                   playTypeOf(b.shown.value_or(db::MatchTactic{})), typeOf);
        b.previousTactic = MatchPresentation::tacticByTypeOffset(b.index, b.shown, -1, typeOf);
        b.nextTactic = MatchPresentation::tacticByTypeOffset(b.index, b.shown, 1, typeOf);
        b.previousType = MatchPresentation::tacticForTypeSwitch(b.index, b.shown, -1, typeOf);
        b.nextType = MatchPresentation::tacticForTypeSwitch(b.index, b.shown, 1, typeOf);
        b.hasBothPlayTypes = MatchPresentation::hasBothPlayTypes(typeOf, b.tactics);
        b.unreadComments = w.content->unreadCount(_matchId).state();
        b.swipeHintDismissed = w.prefs.get()->state().swipeHintDismissed;
        b.viewOnly = b.access.viaShare || access.showViewOnlyChrome();

        // Preference source: the loaded source, else the workspace tactic with its id.
        const std::optional<db::Tactic> prefSource = MatchBoardPrefs::sourceOf(
            workspaceTactics, b.shown ? b.shown->sourceTacticId : std::nullopt, b.source);
        // The last decoded look is remembered and handed on below, so there is something to fall
        // back on while the next source is still loading.
        if (prefSource) {
            _lastAppearance = models::MarkerAppearance::decode(prefSource->markerAppearance);
            _lastLayers = BoardLayerVisibility::decode(prefSource->layerVisibility);
        }
        b.appearance = MatchBoardPrefs::appearanceOf(prefSource, _lastAppearance);
        b.layers = MatchBoardPrefs::layersOf(prefSource, _lastLayers);
        _playback->setSpeed(w.speed.get()->state());
        const db::Team* own = b.ownTeam ? &*b.ownTeam : nullptr;
        const db::Team* opponent = b.opponent ? &*b.opponent : nullptr;
        b.kitLooks = teams::TeamKitLooks::forMatch(opponent, own);
        // Last, because it reads the appearance, layers, kits and access set above.
        prepareBoard(b);
    } else {
        // With the gate closed only the gate and the facts gathered so far are published; no board
        // is prepared.
        std::swap(_build, next);
    }
    // Cleared before the signal, so that a listener may ask for another rebuild.
    _inRebuild = false;
    Q_EMIT rebuilt();
}

// Chrome, cover and overlays.

void MatchWorkspaceState::scheduleChromeHide() {
    _chromeTimer->cancel();
    if (overlayOpen()) {
        return;
    }
    _chromeTimer->start(kChromeHideMs, [this] {
        // Checked again when the timer fires, as the state may have changed since it was started.
        if (mounted() && !overlayOpen() && _chromeVisible) {
            _chromeVisible = false;
            scheduleRebuild();
        }
    });
}

// Shows the chrome if it is hidden and restarts its wait in any case, so steady use keeps it on
// screen. An open overlay has already pinned it, and nothing needs to be done.
void MatchWorkspaceState::revealChrome() {
    if (overlayOpen()) {
        return;
    }
    if (!_chromeVisible) {
        _chromeVisible = true;
        scheduleRebuild();
    }
    scheduleChromeHide();
}

void MatchWorkspaceState::hideChrome() {
    _chromeTimer->cancel();
    if (_chromeVisible) {
        _chromeVisible = false;
        scheduleRebuild();
    }
}

// Pins the chrome by stopping its timer and closes the preferences panel. The change sets the
// overlay's own flag and runs at once, before the rebuild is requested.
void MatchWorkspaceState::openOverlay(const std::function<void()>& change) {
    _chromeTimer->cancel();
    _chromeVisible = true;
    _preferencesOpen = false;
    change();
    scheduleRebuild();
}

void MatchWorkspaceState::closeOverlay(const std::function<void()>& change) {
    // The change must come first: scheduleChromeHide() would still see the overlay as open and
    // start no timer.
    change();
    scheduleRebuild();
    scheduleChromeHide();
}

// The label marks whether a cover is up, so a call without one asks for no rebuild. Both the timer
// and an early dismissal end here.
void MatchWorkspaceState::dismissCover() {
    _coverTimer->cancel();
    if (mounted() && _coverLabel) {
        _coverLabel.reset();
        _coverSupporting.reset();
        scheduleRebuild();
    }
}

// Pausing brings the chrome back for its usual time; playing hides it at once, so it does not lie
// over the moving board.
void MatchWorkspaceState::togglePlay() {
    if (_playback->isPlaying()) {
        _playback->pause();
        revealChrome();
    } else {
        _playback->play();
        hideChrome();
    }
}

void MatchWorkspaceState::openOverview() {
    openOverlay([this] { _overviewOpen = true; });
}

void MatchWorkspaceState::closeOverview() {
    closeOverlay([this] { _overviewOpen = false; });
}

void MatchWorkspaceState::selectFromOverview(const std::string& tacticId) {
    // Closed before the tactic is shown, because showTactic() reveals the chrome and that does
    // nothing while an overlay is open. An id that is no longer listed only closes the overview.
    closeOverview();
    const auto& tactics = _build.tactics;
    const auto found = std::find_if(tactics.begin(), tactics.end(),
                                    [&](const db::MatchTactic& t) { return t.id == tacticId; });
    if (found != tactics.end()) {
        showTactic(*found);
    }
}

void MatchWorkspaceState::openCatalog() {
    openOverlay([this] { _catalogOpen = true; });
}

void MatchWorkspaceState::closeCatalog() {
    closeOverlay([this] { _catalogOpen = false; });
}

void MatchWorkspaceState::openExport() {
    openOverlay([this] { _exportOpen = true; });
}

void MatchWorkspaceState::closeExport() {
    closeOverlay([this] { _exportOpen = false; });
}

void MatchWorkspaceState::setExportRequest(const MatchExportRequest& request) {
    // An equal request is ignored, so confirming the same options costs no rebuild.
    if (request == _exportRequest) {
        return;
    }
    _exportRequest = request;
    scheduleRebuild();
}

void MatchWorkspaceState::togglePreferences() {
    _preferencesOpen = !_preferencesOpen;
    scheduleRebuild();
}

void MatchWorkspaceState::closePreferences() {
    if (_preferencesOpen) {
        _preferencesOpen = false;
        scheduleRebuild();
    }
}

void MatchWorkspaceState::closeAssignDrawer() {
    // The selection goes with the drawer, so no player stays highlighted after it closes.
    closeOverlay([this] {
        _assignSlot.reset();
        _selectedPlacementId.reset();
    });
}

// False means that the step back was used up by closing the preferences; the next one then leaves
// the page.
bool MatchWorkspaceState::allowBack() {
    if (_preferencesOpen) {
        closePreferences();
        return false;
    }
    return true;
}

void MatchWorkspaceState::back() {
    _deps.ui->navigate("/matches");
}

QFuture<void> MatchWorkspaceState::dismissSwipeHint() {
    return _deps.container.read(matchPresentationPrefsProvider)->dismissSwipeHint();
}

void MatchWorkspaceState::share() {
    if (_deps.ui->ensureOnline()) {
        _deps.ui->openShareDialog(_matchId);
    }
}

void MatchWorkspaceState::openComments() {
    _deps.ui->openCommentsSheet(_build.access.canComment, _matchId);
}

// Navigation.

std::string MatchWorkspaceState::tacticCountLabel(std::size_t count) {
    // One gives "1 tactic on this match"; 3 gives "3 tactics", and 0 gives "0 tactics".
    return count == 1 ? std::string("1 tactic on this match") : std::to_string(count) + " tactics";
}

// All tactic changes of the user end here. The playback is stopped and returned to frame 0 first,
// so the new tactic opens on its still board. With a label, a cover is shown for kCoverMs; without
// one, a cover that is already up is left to its own timer.
void MatchWorkspaceState::showTactic(const db::MatchTactic& tactic, std::optional<std::string> coverLabel,
                                     std::optional<std::string> coverSupporting) {
    _playback->pause();
    _playback->snapToFrame(0);
    _tacticId = tactic.id;
    _selectedPlacementId.reset();
    // Cleared before revealChrome(), which returns early while a slot is being assigned.
    _assignSlot.reset();
    const bool covered = coverLabel.has_value();
    if (covered) {
        _coverLabel = std::move(coverLabel);
        _coverSupporting = std::move(coverSupporting);
    }
    scheduleRebuild();
    revealChrome();
    if (covered) {
        _coverTimer->start(kCoverMs, [this] { dismissCover(); });
    }
}

void MatchWorkspaceState::showTypedTactic(const db::MatchTactic& target) {
    const auto& shown = _build.shown;
    // A cover appears only when the category changes. Moving between two tactics of one category
    // shows the next one directly.
    if (shown && target.category != shown->category) {
        const auto* category = _build.index.categoryById(target.category);
        const PlayTypeOf typeOf = playTypes();
        // Counts the tactics that share both the target's category and its play type, which is the
        // number the cover names.
        const auto count = MatchPresentation::navigateTactics(target.category, playTypeOf(target), typeOf,
                                                              _build.index.tacticsInOrder())
                               .size();
        // A category missing from the index is shown by its id.
        showTactic(target, category ? category->label : target.category, tacticCountLabel(count));
    } else {
        showTactic(target);
    }
}

// Always shows a cover, since a change of play type is a larger step than a change of tactic. A
// type without a label in the catalog is shown by its stored name.
void MatchWorkspaceState::showType(const db::MatchTactic& tactic) {
    const std::string type = playTypeOf(tactic);
    const PlayTypeOf typeOf = playTypes();
    const auto label = tactics::TacticCatalog::labelFor(tactics::TacticCatalog::playTypes(), type);
    showTactic(tactic, label.value_or(type),
               tacticCountLabel(MatchPresentation::tacticsForType(_build.index, type, typeOf).size()));
}

// -1 goes back and 1 goes forward. If there is no tactic in that direction, nothing changes.
void MatchWorkspaceState::swipeHorizontal(int direction) {
    if (const auto target =
            MatchPresentation::tacticByTypeOffset(_build.index, _build.shown, direction, playTypes())) {
        showTypedTactic(*target);
    }
}

// Works like the horizontal swipe, but moves between play types and always through a cover.
void MatchWorkspaceState::swipeVertical(int direction) {
    if (const auto target =
            MatchPresentation::tacticForTypeSwitch(_build.index, _build.shown, direction, playTypes())) {
        showType(*target);
    }
}

void MatchWorkspaceState::previousTactic() {
    swipeHorizontal(-1);
}

void MatchWorkspaceState::nextTactic() {
    swipeHorizontal(1);
}

void MatchWorkspaceState::previousType() {
    swipeVertical(-1);
}

void MatchWorkspaceState::nextType() {
    swipeVertical(1);
}

void MatchWorkspaceState::selectPlayType(const std::string& playType) {
    // Choosing the type already shown does nothing, so the user keeps the current tactic and is
    // not sent to the first one of that type.
    if (_build.position && _build.position->playType == playType) {
        return;
    }
    const PlayTypeOf typeOf = playTypes();
    if (const auto target = MatchPresentation::firstTacticForType(
            _build.index, playType, typeOf,
            _build.shown ? std::optional(_build.shown->category) : std::nullopt)) {
        showType(*target);
    }
}

// Messages.

void MatchWorkspaceState::notify(const std::string& text) const {
    // An operation can end after the workspace has closed, and its message is then dropped.
    if (mounted()) {
        _deps.ui->notify(text);
    }
}

std::string MatchWorkspaceState::errorText(const std::exception_ptr& error) const {
    return CatalogLabels::uiError(*_l, error);
}

// For work that nobody waits for: success is silent, and a failure becomes a message. The flag is
// checked before the texts are used, because the failure can arrive after disposal.
void MatchWorkspaceState::run(QFuture<void> operation) {
    whenFailed(std::move(operation), this, [this, alive = _alive](const std::exception_ptr& error) {
        if (*alive) {
            notify(CatalogLabels::actionError(*_l, error));
        }
    });
}

// Callers use this to be sure that the latest state has been drawn. Without a paint hook there is
// nothing to wait for, so one flush has to do.
QFuture<void> MatchWorkspaceState::waitPaint(int frames) {
    if (!_deps.waitPaint) {
        flushRebuild();
        return QtFuture::makeReadyFuture();
    }
    // The values are passed as arguments and not captured. A coroutine keeps its arguments in its
    // own frame, while captures would be gone with this temporary lambda at the first suspension.
    return [](MatchWorkspaceState* self, std::shared_ptr<bool> alive, int count) -> QFuture<void> {
        // The flag is read before each round, so a state disposed during a wait is not touched
        // again. The flush comes before the wait, so the awaited paint already shows the new
        // build.
        for (int i = 0; i < count && *alive; ++i) {
            self->flushRebuild();
            co_await awaitFuture(self->_deps.waitPaint());
        }
    }(this, _alive, frames);
}

}  // namespace corvane::matches

#include "moc_match_workspace_state.cpp"
