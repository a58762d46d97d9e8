/*
 * Stands between the match workspace state and its view. Each rebuild of the state is turned into
 * a view snapshot and several separate values, and a change signal goes out only for those that
 * differ from what was last published; the canvas then gets its inputs. Calls from the view are
 * passed to the state, and asynchronous ones go through `run`. In the other direction, the state's
 * requests arrive at a nested UI object that turns them into signals or navigation callbacks. That
 * object is detached before the state is disposed.
 */
#include "features/matches/presentation/workspace/match_workspace_screen_model.h"

#include <QDebug>
#include <QPromise>

#include "core/async/future_failure.h"
#include "core/time/clock.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/library/tactic_catalog.h"
#include "features/tactics/presentation/canvas/field_canvas.h"
#include "features/teams/presentation/image_source/team_image_source.h"

namespace corvane::matches {

namespace {

QString qtText(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

/// The state's asks, turned into the model's signals.
class MatchWorkspaceScreenModel::Ui final : public MatchWorkspaceUi {
public:
    explicit Ui(MatchWorkspaceScreenModel* model) : _model(model) {}

    void notify(const std::string& text) override {
        if (_model) {
            Q_EMIT _model->notified(qtText(text));
        }
    }
    // Only one question can be open: an earlier one is answered no first, so the code waiting for
    // it is released instead of left hanging.
    QFuture<bool> confirm(const std::string& title, const std::string& message,
                          const std::string& cancelLabel, const std::string& confirmLabel) override {
        answer(false);
        _pending = std::make_shared<QPromise<bool>>();
        _pending->start();
        // Taken before the signal, since a directly connected slot may answer at once and `answer`
        // empties `_pending`.
        QFuture<bool> answered = _pending->future();
        if (_model) {
            Q_EMIT _model->confirmRequested(qtText(title), qtText(message), qtText(cancelLabel),
                                            qtText(confirmLabel));
        }
        return answered;
    }
    void navigate(const std::string& location) override {
        if (_model && _model->_navigation.go) {
            _model->_navigation.go(location);
        }
    }
    void openShareDialog(const std::string& matchId) override {
        if (_model) {
            Q_EMIT _model->shareDialogRequested(qtText(matchId));
        }
    }
    void openCommentsSheet(bool canComment, const std::string& matchId) override {
        if (_model) {
            Q_EMIT _model->commentsSheetRequested(qtText(matchId), canComment);
        }
    }
    // A detached model or a missing callback counts as offline.
    bool ensureOnline() override {
        return _model && _model->_navigation.ensureOnline && _model->_navigation.ensureOnline();
    }

    // The promise is taken out of the member before it is finished, so code resumed by the answer
    // can ask a new question, and a second answer to the old one does nothing.
    void answer(bool yes) {
        if (auto pending = std::exchange(_pending, nullptr)) {
            pending->addResult(yes);
            pending->finish();
        }
    }
    // The pointer is cleared before the answer, so code that resumes on that no and asks for
    // something else finds no model to signal.
    void detach() {
        _model = nullptr;
        answer(false);
    }

private:
    // Null after `detach`. The state also shares ownership of this object, so it must be able to
    // outlast the model.
    MatchWorkspaceScreenModel* _model;
    std::shared_ptr<QPromise<bool>> _pending;
};

MatchWorkspaceScreenModel::MatchWorkspaceScreenModel(MatchWorkspaceState::Dependencies dependencies,
                                                     Navigation navigation, std::string matchId,
                                                     bool openComments, QObject* parent)
    : QObject(parent), _navigation(std::move(navigation)), _ui(std::make_shared<Ui>(this)) {
    dependencies.ui = _ui;
    // The container and the texts are read here because `dependencies` is moved into the state
    // below.
    ProviderContainer& container = dependencies.container;
    _container = &container;
    const AppLocalizations* texts = dependencies.localizations;
    _state = std::make_unique<MatchWorkspaceState>(std::move(dependencies), std::move(matchId), openComments);
    // Connected before `start`, so that the first rebuild is not missed.
    connect(_state.get(), &MatchWorkspaceState::rebuilt, this, &MatchWorkspaceScreenModel::onRebuilt);
    // Without texts there is no cloud watch yet, and the cloud fields of the view keep their
    // defaults until `holdTexts` creates one.
    if (texts != nullptr) {
        _cloud = std::make_unique<sharing::CloudFeaturesWatch>(
            container, [texts]() -> const AppLocalizations& { return *texts; }, [this] { onRebuilt(); });
    }
    _state->start();
}

// Keeps the texts alive by sharing their ownership and replaces any watch made in the constructor
// with one that reads its wording through `scope`. The refresh at the end publishes the new
// watch's values at once.
void MatchWorkspaceScreenModel::holdTexts(std::shared_ptr<const AppLocalizations> texts,
                                          const LocalizationScope& scope) {
    _texts = std::move(texts);
    _cloud = std::make_unique<sharing::CloudFeaturesWatch>(*_container, scope, [this] { onRebuilt(); });
    onRebuilt();
}

// Detaching comes first: a waiting confirmation is answered no, and whatever the state asks for
// while it is disposed no longer reaches a model under destruction.
MatchWorkspaceScreenModel::~MatchWorkspaceScreenModel() {
    _ui->detach();
    _state->dispose();
}

QString MatchWorkspaceScreenModel::exportFormat() const {
    switch (_state->exportRequest().format) {
        case MatchExportFormat::png:
            return QStringLiteral("png");
        case MatchExportFormat::pdf:
            return QStringLiteral("pdf");
        case MatchExportFormat::mp4:
            return QStringLiteral("mp4");
    }
    // Reached only for a value outside the enumeration; it gives the same fallback as
    // `setExportFormat`.
    return QStringLiteral("pdf");
}

QString MatchWorkspaceScreenModel::exportScope() const {
    return _state->exportRequest().scope == MatchExportScope::all ? QStringLiteral("all")
                                                                  : QStringLiteral("current");
}

// Fills a fresh snapshot from the state and compares it as a whole with the last one. It runs on
// the state's rebuilds, on changes of the cloud watch and after `holdTexts`, so a call that
// changes nothing must stay silent.
void MatchWorkspaceScreenModel::onRebuilt() {
    const MatchWorkspaceState& s = *_state;
    const MatchWorkspaceBuild& b = s.build();
    MatchWorkspaceView v;
    // The gate travels as its number, so reordering the enumeration changes what the view reads.
    v.page = static_cast<int>(b.gate);
    if (b.gate == MatchWorkspaceGate::sharedSport) {
        v.gateSportId = qtText(b.matchSportId);
    }
    v.chromeVisible = s.chromeVisible();
    v.capturing = s.capturing();
    // An export blocks input through `capturing`, even when no overlay is open.
    v.inputBlocked = s.overlayOpen() || s.capturing();
    v.coverLabel = qtText(s.coverLabel().value_or(""));
    v.coverSupporting = qtText(s.coverSupporting().value_or(""));
    v.assignOpen = s.assignSlot().has_value();
    v.replaceOpen = s.replaceDraft().has_value();
    v.overviewOpen = s.overviewOpen();
    v.catalogOpen = s.catalogOpen();
    v.preferencesShown = s.preferencesOpen() &&
                         MatchBoardPrefs::showsPreferences(b.shown ? b.shown->sourceTacticId : std::nullopt);
    v.exportOpen = s.exportOpen();
    v.exporting = s.exporting();
    v.exportDone = s.exportDone();
    v.exportTotal = s.exportTotal();
    if (b.position) {
        v.title = qtText(b.position->title);
        v.eyebrow = qtText(b.position->eyebrow());
        v.pageLabel = qtText(b.position->pageLabel());
        v.playType = qtText(b.position->playType);
    }
    v.currentTacticLabel = b.shown ? qtText(b.shown->name) : QString();
    v.tacticId = b.shown ? qtText(b.shown->id) : QString();
    v.sourceTacticId = b.shown && b.shown->sourceTacticId ? qtText(*b.shown->sourceTacticId) : QString();
    v.tacticCount = b.index.tacticCount();
    v.categoryCount = static_cast<int>(b.index.categories().size());
    v.canEdit = b.access.canEdit;
    v.canShare = b.access.canShare;
    if (_cloud) {
        v.cloudAvailable = _cloud->available();
        v.cloudReason = qtText(_cloud->reason());
    }
    v.canComment = b.access.canComment;
    v.viewOnly = b.viewOnly;
    // The hint goes away with the chrome, so it is also absent during an export, which hides the
    // chrome at its start.
    v.showSwipeHint = s.chromeVisible() && !b.swipeHintDismissed;
    v.showTypeRail = b.hasBothPlayTypes;
    v.hasTactic = b.shown.has_value();
    v.hasPreviousTactic = b.previousTactic.has_value();
    v.hasNextTactic = b.nextTactic.has_value();
    v.hasPreviousType = b.previousType.has_value();
    v.hasNextType = b.nextType.has_value();
    v.hasAnimation = _state->playback().hasAnimation();
    const tactics::TacticPlaybackController& playback = _state->playback();
    v.playing = playback.isPlaying();
    // Milliseconds are narrowed to `int`, which holds about 24 days, far beyond a tactic's clip.
    v.elapsedMs = static_cast<int>(playback.elapsedMs());
    v.totalMs = static_cast<int>(playback.totalDurationMs());
    for (const std::int64_t start : playback.frameStartsMs()) {
        v.frameStartsMs.push_back(static_cast<int>(start));
    }
    v.loop = playback.loop();
    v.unreadComments = static_cast<int>(b.unreadComments);
    v.ourTeam = b.ownTeam ? qtText(b.ownTeam->name) : QString();
    v.ourTeamLogo = b.ownTeam ? teams::teamImageSource(b.ownTeam->localLogoPath, b.ownTeam->logoPath) : QString();
    v.opponent = b.opponent ? qtText(b.opponent->name) : QString();
    // The new view is stored before the signal, so a slot that reads it gets the new values. `v`
    // has been moved from after this.
    if (!(v == _view)) {
        _view = std::move(v);
        Q_EMIT viewChanged();
    }
    // The export request has its own signal, so a changed choice in the overlay does not make the
    // rest of the view refresh.
    if (!(s.exportRequest() == _shownRequest)) {
        _shownRequest = s.exportRequest();
        Q_EMIT exportRequestChanged();
    }
    updateViewValues();
    applyCanvas();
}

// Each value is compared with the input it was last built from and has its own signal, so an
// unrelated rebuild, such as a progress tick, does not recreate the listing, the squad or the
// catalog.
void MatchWorkspaceScreenModel::updateViewValues() {
    const MatchWorkspaceState& s = *_state;
    const MatchWorkspaceBuild& b = s.build();
    if (MatchPositionValue position(b.position); !(position == _position)) {
        _position = std::move(position);
        Q_EMIT positionChanged();
    }
    // The listing, with a play-type lookup of its own, only when what it shows changed.
    const std::optional<std::string> sourceType = b.source ? std::optional(b.source->playType) : std::nullopt;
    if (b.tactics != _listingTactics || b.playTypes != _listingTypes || sourceType != _listingSourceType) {
        _listingTactics = b.tactics;
        _listingTypes = b.playTypes;
        _listingSourceType = sourceType;
        const std::optional<std::string> shownSource = b.shown ? b.shown->sourceTacticId : std::nullopt;
        // The lookup captures copies because it is moved into the listing and may be called after
        // the build it came from has been replaced.
        PlayTypeOf typeOf = [types = b.playTypes, shownSource, sourceType](const db::MatchTactic& tactic) {
            std::optional<std::string> stored;
            if (tactic.sourceTacticId) {
                // The type map comes first. The loaded source steps in only for a tactic with the
                // same source as the shown one; another tactic missing from the map reaches
                // `normalizeType` with no type.
                if (const auto found = types.find(*tactic.sourceTacticId); found != types.end()) {
                    stored = found->second;
                } else if (tactic.sourceTacticId == shownSource) {
                    stored = sourceType;
                }
            } else {
                stored = sourceType;
            }
            return std::optional(tactics::TacticCatalog::normalizeType(
                stored ? std::optional<std::string_view>(*stored) : std::nullopt));
        };
        _listing = MatchBoardListing(b.index, std::move(typeOf), b.taxonomy);
        Q_EMIT listingChanged();
    }
    QStringList captions;
    for (const std::string& line : b.captions) {
        captions.push_back(qtText(line));
    }
    if (captions != _captionLines) {
        _captionLines = std::move(captions);
        Q_EMIT captionLinesChanged();
    }
    // The drawer's squad: the roster of the slot's side, who stands in the tactic and in the slot.
    std::optional<MatchAssignSquad::Data> squad;
    if (const auto& slot = s.assignSlot()) {
        MatchAssignSquad::Data data;
        // Only the exact side "opposition" selects the opponent's roster and team; any other value
        // means the own side.
        data.opposition = slot->side == "opposition";
        data.players = data.opposition ? b.opponentRoster : b.ownRoster;
        data.assignedPlayerIds = b.assignedPlayerIds;
        if (const auto assignment = b.assignmentsBySlot.find(slot->id);
            assignment != b.assignmentsBySlot.end()) {
            const auto player = std::find_if(b.players.begin(), b.players.end(), [&](const db::Player& p) {
                return p.id == assignment->second.playerId;
            });
            // An assignment may name a player who is not in the list; the slot then shows no
            // current player.
            if (player != b.players.end()) {
                data.currentPlayer = *player;
            }
        }
        const std::optional<db::Team>& team = data.opposition ? b.opponent : b.ownTeam;
        data.teamName = team ? std::optional(team->name) : std::nullopt;
        squad = std::move(data);
    }
    const auto sameSquad = [](const MatchAssignSquad::Data& a, const MatchAssignSquad::Data& z) {
        return a.opposition == z.opposition && a.players == z.players &&
               a.assignedPlayerIds == z.assignedPlayerIds && a.currentPlayer == z.currentPlayer &&
               a.teamName == z.teamName;
    };
    // Opening or closing the drawer is caught by the first test, so both optionals hold a value
    // when `sameSquad` dereferences them.
    if (squad.has_value() != _squadData.has_value() || (squad && !sameSquad(*squad, *_squadData))) {
        _squadData = squad;
        _squad = squad ? MatchAssignSquad(*squad) : MatchAssignSquad();
        Q_EMIT squadChanged();
    }
    const auto sameDraft = [](const std::optional<MatchReplaceDraft>& a,
                              const std::optional<MatchReplaceDraft>& z) {
        // The slot is compared by its id alone, while the players and choices are compared in
        // full.
        return a.has_value() == z.has_value() &&
               (!a || (a->slot.id == z->slot.id && a->outgoing == z->outgoing && a->incoming == z->incoming &&
                       a->kind == z->kind && a->wholeMatch == z->wholeMatch));
    };
    // Compared apart from the draft, because the number of affected places can change while the
    // draft stays the same.
    const int affected = s.affectedReplaceCount();
    if (!sameDraft(s.replaceDraft(), _shownDraft) || affected != _shownAffected) {
        _shownDraft = s.replaceDraft();
        _shownAffected = affected;
        Q_EMIT replaceChanged();
    }
    // The picker's source while it is open.
    std::optional<tactics::TacticLibraryInput> catalog;
    // A closed picker counts as no input, so closing it replaces the source with an empty one and
    // the next opening builds a new one.
    if (s.catalogOpen()) {
        catalog = b.catalog;
    }
    const auto sameLibrary = [](const tactics::TacticLibraryInput& a, const tactics::TacticLibraryInput& z) {
        return a.tactics == z.tactics && a.usageCounts == z.usageCounts && a.favoriteIds == z.favoriteIds && a.views == z.views &&
               a.workspaceSportId == z.workspaceSportId;
    };
    if (catalog.has_value() != _catalogInput.has_value() ||
        (catalog && !sameLibrary(*catalog, *_catalogInput))) {
        _catalogInput = catalog;
        if (catalog) {
            tactics::TacticPreviewKits kits;
            kits.own = b.kitLooks.main;
            kits.ownGoalkeeper = b.kitLooks.goalkeeper;
            kits.opponent = b.kitLooks.opposition;
            kits.opponentGoalkeeper = b.kitLooks.oppositionGoalkeeper;
            // The time, the tactics already added and the kits are read at this moment and passed
            // along with the library.
            _catalogSource = MatchCatalogSource({*catalog, SystemClock::shared()->now(),
                                                 MatchPresentation::addedSourceIds(b.tactics), kits,
                                                 [container = _container](const std::string& tacticId) {
                                                     // The repository is looked up when a board is asked
                                                     // for, through the container pointer and not through
                                                     // this model, so the container must outlive the
                                                     // catalog source.
                                                     return container->read(tactics::tacticRepositoryProvider)
                                                         ->watchLibraryBoard(tacticId);
                                                 }});
        } else {
            _catalogSource = MatchCatalogSource();
        }
        Q_EMIT catalogSourceChanged();
    }
}

// Without a draft the answer is "substitution", so the view has a valid kind even while the panel
// is closed.
QString MatchWorkspaceScreenModel::replaceKind() const {
    const auto& draft = _state->replaceDraft();
    return draft && draft->kind == MatchReplaceKind::positionChange ? QStringLiteral("positionChange")
                                                                    : QStringLiteral("substitution");
}

MatchPlayerValue MatchWorkspaceScreenModel::replaceOutgoing() const {
    const auto& draft = _state->replaceDraft();
    return draft ? MatchPlayerValue(draft->outgoing) : MatchPlayerValue();
}

MatchPlayerValue MatchWorkspaceScreenModel::replaceIncoming() const {
    const auto& draft = _state->replaceDraft();
    return draft ? MatchPlayerValue(draft->incoming) : MatchPlayerValue();
}

bool MatchWorkspaceScreenModel::replaceWholeMatch() const {
    const auto& draft = _state->replaceDraft();
    return draft && draft->wholeMatch;
}

// Returns the count stored with the last `replaceChanged` instead of asking the state again, so it
// agrees with what was signalled.
int MatchWorkspaceScreenModel::replaceAffectedCount() const {
    return _shownAffected;
}

// A value that cannot be converted to a request is ignored and the current one stays.
void MatchWorkspaceScreenModel::changeExportRequest(const QVariant& request) {
    if (request.canConvert<MatchExportRequestValue>()) {
        _state->setExportRequest(request.value<MatchExportRequestValue>().request());
    }
}

void MatchWorkspaceScreenModel::addCatalogTactics(const QVariant& tacticIds) {
    std::vector<std::string> ids;
    // `toStringList` gives an empty list for a value it cannot convert, and the state is then
    // called with no ids.
    for (const QString& id : tacticIds.toStringList()) {
        ids.push_back(id.toStdString());
    }
    run(_state->addFromCatalogIds(ids));
}

// Does nothing while no field canvas is attached or the gate is not open. Both the attach and each
// rebuild call it, so it does not matter which of the two conditions is met first.
void MatchWorkspaceScreenModel::applyCanvas() {
    auto* canvas = qobject_cast<tactics::FieldCanvas*>(_canvas.data());
    if (canvas != nullptr && _state->build().gate == MatchWorkspaceGate::open) {
        canvas->setInputs(_state->build().canvas);
    }
}

// Lets the view's call return at once; the operation goes on by itself and a failure is left to
// `logFailure`.
void MatchWorkspaceScreenModel::run(QFuture<void> operation) {
    logFailure(std::move(operation), "A match workspace operation");
}

void MatchWorkspaceScreenModel::attachCanvas(QQuickItem* canvas) {
    _canvas = canvas;
    // Applied right away, as no rebuild need follow the attach.
    applyCanvas();
}

void MatchWorkspaceScreenModel::setBoardSize(double width, double height) {
    _state->setBoardSize(width, height);
}

bool MatchWorkspaceScreenModel::allowBack() {
    return _state->allowBack();
}

void MatchWorkspaceScreenModel::back() {
    _state->back();
}

void MatchWorkspaceScreenModel::revealChrome() {
    _state->revealChrome();
}

void MatchWorkspaceScreenModel::hideChrome() {
    _state->hideChrome();
}

void MatchWorkspaceScreenModel::togglePlay() {
    _state->togglePlay();
}

void MatchWorkspaceScreenModel::stepPrevious() {
    _state->playback().stepPrevious();
}

void MatchWorkspaceScreenModel::stepNext() {
    _state->playback().stepNext();
}

void MatchWorkspaceScreenModel::seek(int ms) {
    _state->playback().seekToMs(ms);
}

void MatchWorkspaceScreenModel::toggleLoop() {
    _state->playback().setLoop(!_state->playback().loop());
}

// Takes a time, not an index: it is mapped to the frame at that time, so the playback lands on a
// frame, while `seek` goes to the exact millisecond.
void MatchWorkspaceScreenModel::snapToFrame(int ms) {
    auto& playback = _state->playback();
    playback.snapToFrame(playback.frameIndexAt(ms));
}

void MatchWorkspaceScreenModel::dismissCover() {
    _state->dismissCover();
}

void MatchWorkspaceScreenModel::dismissSwipeHint() {
    run(_state->dismissSwipeHint());
}

// Only the sign counts: -5 becomes -1, and zero is treated as forward.
void MatchWorkspaceScreenModel::swipeHorizontal(int direction) {
    _state->swipeHorizontal(direction < 0 ? -1 : 1);
}

void MatchWorkspaceScreenModel::swipeVertical(int direction) {
    _state->swipeVertical(direction < 0 ? -1 : 1);
}

void MatchWorkspaceScreenModel::previousTactic() {
    _state->previousTactic();
}

void MatchWorkspaceScreenModel::nextTactic() {
    _state->nextTactic();
}

void MatchWorkspaceScreenModel::previousType() {
    _state->previousType();
}

void MatchWorkspaceScreenModel::nextType() {
    _state->nextType();
}

void MatchWorkspaceScreenModel::selectPlayType(const QString& playType) {
    _state->selectPlayType(playType.toStdString());
}

void MatchWorkspaceScreenModel::openOverview() {
    _state->openOverview();
}

void MatchWorkspaceScreenModel::closeOverview() {
    _state->closeOverview();
}

void MatchWorkspaceScreenModel::selectTactic(const QString& tacticId) {
    _state->selectFromOverview(tacticId.toStdString());
}

void MatchWorkspaceScreenModel::openCatalog() {
    _state->openCatalog();
}

void MatchWorkspaceScreenModel::closeCatalog() {
    _state->closeCatalog();
}

void MatchWorkspaceScreenModel::togglePreferences() {
    _state->togglePreferences();
}

void MatchWorkspaceScreenModel::closePreferences() {
    _state->closePreferences();
}

void MatchWorkspaceScreenModel::openExport() {
    _state->openExport();
}

// Ignored during a run; `runExport` closes the overlay itself when it ends.
void MatchWorkspaceScreenModel::closeExport() {
    if (!_state->exporting()) {
        _state->closeExport();
    }
}

// An unknown name selects PDF. The other choices in the request are kept.
void MatchWorkspaceScreenModel::setExportFormat(const QString& format) {
    const MatchExportFormat next = format == QLatin1String("png")   ? MatchExportFormat::png
                                   : format == QLatin1String("mp4") ? MatchExportFormat::mp4
                                                                    : MatchExportFormat::pdf;
    _state->setExportRequest(_state->exportRequest().copyWith({.format = next}));
}

// Any text other than "all" means the current tactic.
void MatchWorkspaceScreenModel::setExportScope(const QString& scope) {
    _state->setExportRequest(_state->exportRequest().copyWith(
        {.scope = scope == QLatin1String("all") ? MatchExportScope::all : MatchExportScope::current}));
}

void MatchWorkspaceScreenModel::startExport() {
    // `runExport` has no such test of its own. A second run started meanwhile would remember the
    // tactic being exported as the one to return to.
    if (!_state->exporting()) {
        run(_state->runExport());
    }
}

void MatchWorkspaceScreenModel::closeAssignDrawer() {
    _state->closeAssignDrawer();
}

void MatchWorkspaceScreenModel::submitAssign(const QString& playerId) {
    // An empty id stands for no player and is passed on as an absent value, not as an empty
    // string.
    run(_state->onAssignSubmit(playerId.isEmpty() ? std::nullopt : std::optional(playerId.toStdString())));
}

void MatchWorkspaceScreenModel::setReplaceWholeMatch(bool wholeMatch) {
    _state->setReplaceWholeMatch(wholeMatch);
}

void MatchWorkspaceScreenModel::replaceBack() {
    _state->replaceBack();
}

void MatchWorkspaceScreenModel::confirmReplace() {
    run(_state->confirmReplace());
}

void MatchWorkspaceScreenModel::removeShownTactic() {
    // With no tactic shown there is nothing to remove and the call is ignored.
    if (const auto& shown = _state->build().shown) {
        run(_state->removeTactic(*shown));
    }
}

void MatchWorkspaceScreenModel::deleteMatch() {
    run(_state->deleteMatch());
}

void MatchWorkspaceScreenModel::share() {
    _state->share();
}

void MatchWorkspaceScreenModel::openComments() {
    _state->openComments();
}

// An answer that comes after the question was settled, for instance by a newer one replacing it,
// applies to whichever question is open, or to none.
void MatchWorkspaceScreenModel::answerConfirm(bool yes) {
    _ui->answer(yes);
}

}  // namespace corvane::matches

#include "moc_match_workspace_screen_model.cpp"
