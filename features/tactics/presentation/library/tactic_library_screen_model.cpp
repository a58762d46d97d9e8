/*
 * Follows the streams of tactics, usage, views, sharing and preferences and turns them into the
 * values QML reads. A stream's change gathers a new input and a query's change reuses it; either
 * asks for a build, which a worker makes and hands back to the page's thread. A generation number
 * there decides whether it is still wanted, and `present` then swaps it in and `show` writes the
 * properties. Selection changes skip the build and only show again. Dialogs are promises that an
 * answer from QML completes, and the filter sheet counts its draft on a worker.
 */
#include "features/tactics/presentation/library/tactic_library_screen_model.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QQmlEngine>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <chrono>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "core/async/future_failure.h"
#include "core/async/stream_value.h"
#include "core/coroutines/future_task.h"
#include "core/providers/followed_value.h"
#include "core/sports/sport_registry.h"
#include "core/sync/sync_providers.h"
#include "features/field_views/data/field_view_providers.h"
#include "features/field_views/data/field_view_repository.h"
#include "features/settings/data/board_preferences.h"
#include "features/sharing/data/inbox_access.h"
#include "features/sharing/data/shared_sport_workspace.h"
#include "features/sharing/data/sharing_providers.h"
#include "features/tactics/data/library_prefs/tactic_library_prefs.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/domain/library/tactic_catalog.h"
#include "features/tactics/presentation/library/assign_tactic_tag_draft.h"
#include "features/teams/data/team_providers.h"
#include "features/workspaces/data/workspace_providers.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::tactics {

namespace detail_library_model {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The last value of a followed stream, or null while nothing is followed or no value has come. The
// pointer leads into the holder's state, so it is for use at once and not for keeping. The
// overload below is needed because the sharing streams' state is itself the optional, without a
// `value` member.
template <typename T>
const T* loaded(const FollowedValue<StreamValue<T>>& value) {
    const auto* holder = value.get();
    return holder != nullptr && holder->state().value ? &*holder->state().value : nullptr;
}

/// The sharing streams' last value; null before the first one.
template <typename T>
const T* loaded(const FollowedValue<sharing::StreamValue<T>>& value) {
    const auto* holder = value.get();
    return holder != nullptr && holder->state() ? &*holder->state() : nullptr;
}

// The menus work by position: `show` appends the labels in the order of these lists, and the
// choose methods of the page and of the sheet take an index into them. Reordering a list moves
// labels and choices together.
const std::vector<std::string> kSides{"", "own", "opposition", "centre"};
const std::vector<std::string> kStyles{"", "possession", "direct", "mixed"};
const std::vector<TacticLibraryUsedFilter> kUsed{TacticLibraryUsedFilter::any, TacticLibraryUsedFilter::used,
                                                 TacticLibraryUsedFilter::unused};
const std::vector<TacticLibraryUpdatedFilter> kUpdated{TacticLibraryUpdatedFilter::any,
                                                       TacticLibraryUpdatedFilter::thisWeek,
                                                       TacticLibraryUpdatedFilter::thisMonth};
// The sheet gives out its sort as the enum's number but takes a choice back as an index into this
// list, so the order here has to agree with that of the enum.
const std::vector<TacticLibrarySort> kSorts{TacticLibrarySort::recent, TacticLibrarySort::name,
                                            TacticLibrarySort::mostUsed};

std::string usedLabel(const AppLocalizations& l, TacticLibraryUsedFilter value) {
    switch (value) {
        case TacticLibraryUsedFilter::used:
            return std::string(l.tacticsFilterUsed());
        case TacticLibraryUsedFilter::unused:
            return std::string(l.tacticsFilterNotUsed());
        case TacticLibraryUsedFilter::any:
            break;
    }
    return std::string(l.tacticsFilterAnyUsage());
}

std::string updatedLabel(const AppLocalizations& l, TacticLibraryUpdatedFilter value) {
    switch (value) {
        case TacticLibraryUpdatedFilter::thisWeek:
            return std::string(l.matchesFilterThisWeek());
        case TacticLibraryUpdatedFilter::thisMonth:
            return std::string(l.tacticsFilterThisMonth());
        case TacticLibraryUpdatedFilter::any:
            break;
    }
    return std::string(l.tacticsFilterAnyTime());
}

std::string sortLabel(const AppLocalizations& l, TacticLibrarySort sort) {
    switch (sort) {
        case TacticLibrarySort::name:
            return std::string(l.commonName());
        case TacticLibrarySort::mostUsed:
            return std::string(l.tacticsFilterMostUsed());
        case TacticLibrarySort::recent:
            break;
    }
    return std::string(l.tacticsFilterRecentlyUpdated());
}

/// "TacticLibraryChipKind.phaseSide" → "phaseSide".
std::string chipKindName(TacticLibraryChipKind kind) {
    // With no dot in the text, `find` gives npos, and npos + 1 wraps round to 0, so the whole text
    // is kept.
    const std::string full = toString(kind);
    return full.substr(full.find('.') + 1);
}

/// Lets go of `value` on a worker: freeing the cards of a large library is no work for the UI thread.
template <typename T>
void releaseOffThread(std::shared_ptr<T> value) {
    // Only this reference is dropped on the worker. While someone else still holds the object
    // nothing is freed there, and the last holder frees it on its own thread; that is why callers
    // move or exchange their pointer in instead of copying it.
    if (value) {
        QThreadPool::globalInstance()->start([value = std::move(value)]() mutable { value.reset(); });
    }
}

// Sets a property's value and emits its signal only when the value differs, so showing the same
// build again is silent for QML. The field is replaced before the signal, because a handler reads
// the property at once.
template <typename T>
void assign(T& field, T next, TacticLibraryScreenModel* model, void (TacticLibraryScreenModel::*signal)()) {
    if (field == next) {
        return;
    }
    field = std::move(next);
    Q_EMIT(model->*signal)();
}

}  // namespace detail_library_model

/// The page's dialogs as signals; each answer completes the waiting action.
class TacticLibraryScreenModel::Ui final : public TacticLibraryUi {
public:
    explicit Ui(TacticLibraryScreenModel* model) : _model(model) {}
    // The actions share this object and may still hold it while the page is destroyed. From then
    // on questions get the base class's answer, toasts and navigation do nothing, and
    // `ensureOnline` says false.
    void detach() { _model = nullptr; }

    QFuture<std::optional<TacticCreateAnswer>> askCreate() override {
        if (_model == nullptr) {
            return TacticLibraryUi::askCreate();
        }
        return ask(_model->_createAnswer, [this] { Q_EMIT _model->createRequested(); });
    }
    QFuture<bool> confirm(const TacticLibraryConfirm& request) override {
        if (_model == nullptr) {
            return TacticLibraryUi::confirm(request);
        }
        return ask(_model->_confirmAnswer, [&] {
            Q_EMIT _model->confirmRequested(detail_library_model::qt(request.title),
                                            detail_library_model::qt(request.message),
                                            detail_library_model::qt(request.confirmLabel));
        });
    }
    QFuture<std::optional<TacticTag>> askTag(const std::vector<TacticTag>& suggestions) override {
        if (_model == nullptr) {
            return TacticLibraryUi::askTag(suggestions);
        }
        QStringList labels;
        QStringList keys;
        QStringList values;
        for (const TacticTag& tag : suggestions) {
            labels.append(detail_library_model::qt(TacticTags::chipLabel(tag)));
            keys.append(detail_library_model::qt(tag.key));
            values.append(detail_library_model::qt(tag.value));
        }
        return ask(_model->_tagAnswer, [&] { Q_EMIT _model->tagRequested(labels, keys, values); });
    }
    void navigate(const std::string& location) override {
        if (_model != nullptr) {
            _model->_deps.navigation.go(location);
        }
    }
    QFuture<void> push(const std::string& location) override {
        if (_model != nullptr) {
            _model->_deps.navigation.push(location);
        }
        return QtFuture::makeReadyFuture();
    }
    QFuture<std::optional<std::string>> pushForResult(const std::string& location) override {
        if (_model == nullptr) {
            return TacticLibraryUi::pushForResult(location);
        }
        return _model->_deps.navigation.pushForResult(location);
    }
    void showToast(const std::string& text) override {
        if (_model != nullptr) {
            Q_EMIT _model->toastRequested(detail_library_model::qt(text), false);
        }
    }
    void showError(const std::string& text) override {
        if (_model != nullptr) {
            Q_EMIT _model->toastRequested(detail_library_model::qt(text), true);
        }
    }
    bool ensureOnline() override {
        // Without a port for it the answer is false too, so an action that asks gets no further
        // than it would offline.
        return _model != nullptr && _model->_deps.ensureOnline && _model->_deps.ensureOnline();
    }
    void openShareDialog(const std::string& entityId, const std::vector<std::string>& otherIds) override {
        if (_model != nullptr) {
            QStringList others;
            for (const std::string& id : otherIds) {
                others.append(detail_library_model::qt(id));
            }
            Q_EMIT _model->shareDialogRequested(detail_library_model::qt(entityId), others);
        }
    }

private:
    /// A new question: an unanswered earlier one counts as dismissed.
    template <typename T>
    static QFuture<T> ask(std::optional<QPromise<T>>& slot, const std::function<void()>& emit) {
        // An earlier question still open is finished with the default answer: nullopt for a create
        // or tag question, false for a confirmation. Otherwise the action behind it would wait for
        // ever, as the slot holds one promise.
        if (slot) {
            slot->addResult(T{});
            slot->finish();
        }
        slot.emplace();
        slot->start();
        // Taken before the signal goes out: a handler may answer within the emit, and the answer
        // methods move the promise out and empty the slot, which leaves nothing here to ask for a
        // future.
        QFuture<T> future = slot->future();
        emit();
        return future;
    }

    TacticLibraryScreenModel* _model;
};

// What the page follows, made by `start`. Three lifetimes meet here: most members are followed
// once, `tactics` and `usage` belong to `workspaceId` and are replaced with it, and `sharedViews`
// and `sharedSports` are derived from the last shared list on each rebuild.
struct TacticLibraryScreenModel::Watches {
    FollowedValue<WorkspaceAccessNotifier> access;
    FollowedValue<sharing::StreamValue<std::vector<db::Tactic>>> shared;
    FollowedValue<sharing::StreamValue<std::vector<sharing::SharedContent>>> inbox;
    /// The preferred field views of the shared tactics that the workspace's list lacks.
    std::string sharedViewsKey;
    // Null while no shared tactic names a preferred view; otherwise it follows the set that
    // `sharedViewsKey` stands for.
    std::unique_ptr<FollowedValue<StreamValue<std::vector<db::FieldView>>>> sharedViews;
    /// Each shared tactic's sport, for opening it where the board can show it.
    std::map<std::string, std::unique_ptr<FollowedValue<TacticSportId>>> sharedSports;
    FollowedValue<TacticLibraryPrefsController> prefs;
    FollowedValue<StreamValue<std::vector<db::FieldView>>> views;
    /// The active team, else the home club: its kits dress every preview.
    FollowedValue<teams::ResolvedTeam> team;
    // The workspace that `tactics` and `usage` are followed for, empty when there is none.
    // `create` reads it too.
    std::string workspaceId;
    FollowedValue<StreamValue<SharedRows<TacticLibraryRow>>> tactics;
    FollowedValue<StreamValue<std::map<std::string, std::int64_t>>> usage;
    /// The copies the sync kept of this device's side of a tactic; each new one is told once.
    FollowedValue<Observable<SyncActivity>> activity;
    // `toldCopies` holds the ids seen so far, and `copiesKnown` turns true after the first pass,
    // so the copies present at the start are recorded without a toast.
    std::set<std::string> toldCopies;
    bool copiesKnown = false;
};

TacticLibraryScreenModel::TacticLibraryScreenModel(Dependencies dependencies, QObject* parent)
    : QObject(parent)
    , _deps(std::move(dependencies))
    , _rails(_deps.localizations
                 ? _deps.localizations
                 : std::shared_ptr<const AppLocalizations>(lookupAppLocalizations(Locale("en"))))
    , _inbox(_deps.localizations
                 ? _deps.localizations
                 : std::shared_ptr<const AppLocalizations>(lookupAppLocalizations(Locale("en")))) {
    // The two card models carry the same fallback in the initializer list because they are built
    // before this body runs. From here on the page's own pointer is set as well, and the actions,
    // which get it as a plain pointer, rely on `_deps` to keep the object.
    if (!_deps.localizations) {
        _deps.localizations = std::shared_ptr<const AppLocalizations>(lookupAppLocalizations(Locale("en")));
    }
    _ui = std::make_shared<Ui>(this);
    // The ports are functions so that each action reads the repository and the board settings at
    // the moment it needs them, not as they were when the page was made. `_alive` is shared, which
    // lets an action that resumes late find out that the page is gone.
    _actions = std::make_unique<TacticLibraryActions>(TacticLibraryActions::Ports{
        .repository = [&container = _deps.container] { return container.read(tacticRepositoryProvider); },
        .ui = _ui,
        .localizations = _deps.localizations.get(),
        .mounted = _alive,
        .exitSelection = [this] { exitSelection(); },
        .boardDefaults =
            [&container = _deps.container] {
                return TacticBoardDefaults{
                    container.read(settings::markerAppearanceProvider)->state(),
                    container.read(settings::boardLayerVisibilityProvider)->state().encode()};
            },
        .removeAccess = _deps.sharing.removeAccess,
    });
    start();
}

// The order matters. Finishing a promise may resume the action that waits on it at once, so the
// flag is down and the dialogs are detached before any question is dismissed; the resumed action
// then sees an unmounted page and cannot emit through it.
TacticLibraryScreenModel::~TacticLibraryScreenModel() {
    *_alive = false;
    _ui->detach();
    // Whatever still waits for an answer is dismissed.
    if (_createAnswer) {
        _createAnswer->addResult(std::nullopt);
        _createAnswer->finish();
    }
    if (_confirmAnswer) {
        _confirmAnswer->addResult(false);
        _confirmAnswer->finish();
    }
    if (_tagAnswer) {
        _tagAnswer->addResult(std::nullopt);
        _tagAnswer->finish();
    }
}

// Follows what does not depend on the workspace; `tactics` and `usage` come later, when the first
// rebuild knows which one is open. The direct call of `tellNewCopies` records the copies that
// exist already, so that later ones stand out as new.
void TacticLibraryScreenModel::start() {
    _watches = std::make_unique<Watches>();
    const auto changed = [this] {
        scheduleRebuild();
    };
    _watches->access.follow(_deps.container, workspaceAccessProvider, changed);
    _watches->prefs.follow(_deps.container, tacticLibraryPrefsProvider, changed);
    _watches->views.follow(_deps.container, field_views::allFieldViewsProvider, changed);
    _watches->team.follow(_deps.container, teams::activeTeamProvider, changed);
    _watches->shared.follow(_deps.container, sharing::sharedTacticsProvider, changed);
    _watches->inbox.follow(_deps.container, sharing::sharedTacticInboxProvider, changed);
    _watches->activity.follow(_deps.container, syncActivityProvider, [this] { tellNewCopies(); });
    tellNewCopies();
    scheduleRebuild();
}

// Tells each kept copy once. If a and b exist at the start, the first pass records both in
// silence; when the list becomes a, b, c, only c's insertion succeeds and gives a toast. The
// insertion stands left of the && so that it happens on the silent pass too. While no activity is
// there yet, `copiesKnown` stays false.
void TacticLibraryScreenModel::tellNewCopies() {
    const Observable<SyncActivity>* activity = _watches->activity.get();
    if (activity == nullptr) {
        return;
    }
    for (const SyncForkCopy& copy : activity->state().forkCopies) {
        // Copies made before the library was shown were told by the library that was shown then.
        if (_watches->toldCopies.insert(copy.copyId).second && _watches->copiesKnown) {
            Q_EMIT toastRequested(detail_library_model::qt(_deps.localizations->tacticsForkKeptCopy(copy.copyName)),
                                  false);
        }
    }
    _watches->copiesKnown = true;
}

// Brings the per-tactic sports and the extra views in line with the shared list as it is now.
// Followed sports of tactics that stay are moved over, not followed anew. With t1 and t2 known and
// t2 and t3 shared now, t2 moves, t3 is followed, and t1 is let go when the old map is replaced.
void TacticLibraryScreenModel::followShared() {
    const auto changed = [this] {
        scheduleRebuild();
    };
    const auto* shared = detail_library_model::loaded(_watches->shared);
    std::vector<std::string> viewIds;
    std::map<std::string, std::unique_ptr<FollowedValue<TacticSportId>>> sports;
    for (const db::Tactic& tactic : shared != nullptr ? *shared : std::vector<db::Tactic>{}) {
        if (tactic.preferredFieldViewId && !tactic.preferredFieldViewId->empty()) {
            viewIds.push_back(*tactic.preferredFieldViewId);
        }
        if (auto known = _watches->sharedSports.find(tactic.id); known != _watches->sharedSports.end()) {
            sports.emplace(tactic.id, std::move(known->second));
            continue;
        }
        auto sport = std::make_unique<FollowedValue<TacticSportId>>();
        sport->follow(_deps.container, tacticSportIdProvider(tactic.id), changed);
        sports.emplace(tactic.id, std::move(sport));
    }
    _watches->sharedSports = std::move(sports);
    // Sorted and without repeats, so the key depends only on which views are named. A mere change
    // of order in the shared list gives the same key and leaves the followed stream alone. Views
    // that the workspace's list holds are asked for as well; `input` drops those repeats.
    std::sort(viewIds.begin(), viewIds.end());
    viewIds.erase(std::unique(viewIds.begin(), viewIds.end()), viewIds.end());
    const std::string key = viewIds.empty() ? std::string() : field_views::fieldViewIdsKey(viewIds);
    if (key != _watches->sharedViewsKey) {
        _watches->sharedViewsKey = key;
        _watches->sharedViews.reset();
        if (!key.empty()) {
            _watches->sharedViews =
                std::make_unique<FollowedValue<StreamValue<std::vector<db::FieldView>>>>();
            _watches->sharedViews->follow(_deps.container, field_views::fieldViewsByIdsProvider(key),
                                          changed);
        }
    }
}

void TacticLibraryScreenModel::scheduleRebuild() {
    if (*_alive) {
        _rebuildTask.schedule();
    }
}

// Shows everything that is due before returning, without a worker. If no rebuild is pending and
// the newest build is shown, only a waiting show is run. Otherwise the input is brought up to date
// and the build made right here; `_flushing` keeps `requestBuild` from starting a worker for the
// same change.
void TacticLibraryScreenModel::flushRebuild() {
    if (!*_alive || !_watches) {
        return;
    }
    // A build still worked out for a change that is shown already needs no answer.
    if (!_rebuildTask.pending() && _input && _build.generation == _build.shown) {
        _showTask.flush();
        return;
    }
    // The streams' values taken in now, and built here in place of a build a worker may still work
    // out: its answer is not shown.
    _flushing = true;
    if (_rebuildTask.pending()) {
        _rebuildTask.flush();
    } else if (!_input) {
        rebuild();
    }
    _flushing = false;
    // Makes a build that a worker still has out of date. Say it was started as generation 4: the
    // flush moves the number on to 6, that becomes the shown one, and the answer marked 4 is
    // dropped in `built`. With `again` cleared, no further build follows it.
    ++_build.generation;
    _build.again = false;
    const Timestamp now = _deps.clock->now();
    Index index = _index.over(_input, TacticLibraryScreenState::rowsOf(_state.query(), _layout));
    TacticLibraryScreenView view = _state.build(*_input, _layout, now, index.index.get());
    detail_library_model::releaseOffThread(std::exchange(_index, std::move(index)).index);
    _build.shown = _build.generation;
    present(std::move(view), _input, now);
}

// Gathers one consistent input from what the streams hold now. A stream without a value yet leaves
// its part empty instead of holding up the page; `show` tells loading apart from empty by looking
// at the tactics stream itself. Without a workspace just the two flags are filled in.
TacticLibraryScreenInput TacticLibraryScreenModel::input() const {
    using detail_library_model::loaded;
    TacticLibraryScreenInput in;
    const WorkspaceAccess& access = _watches->access.get()->state();
    in.hasWorkspace = access.workspace().has_value();
    in.canWrite = access.canWrite();
    if (!in.hasWorkspace) {
        return in;
    }
    if (const auto* tactics = loaded(_watches->tactics)) {
        in.library.tactics = *tactics;
    }
    if (const auto* usage = loaded(_watches->usage)) {
        in.library.usageCounts = {usage->begin(), usage->end()};
    }
    for (const std::string& id : _watches->prefs.get()->state().favorites) {
        in.library.favoriteIds.insert(id);
    }
    if (const auto* views = loaded(_watches->views)) {
        in.library.views = *views;
    }
    // The shared tactics' own views join the list after it, each once.
    if (_watches->sharedViews) {
        if (const auto* extra = loaded(*_watches->sharedViews)) {
            for (const db::FieldView& view : *extra) {
                if (std::none_of(in.library.views.begin(), in.library.views.end(),
                                 [&](const db::FieldView& known) { return known.id == view.id; })) {
                    in.library.views.push_back(view);
                }
            }
        }
    }
    if (const auto* shared = loaded(_watches->shared)) {
        in.sharedTactics = *shared;
    }
    // The ids are gathered for phones alone, so the result depends on the layout. They decide
    // which cards count as shared and stay out of the selection.
    if (_layout.phone()) {
        if (const auto* inbox = loaded(_watches->inbox)) {
            for (const sharing::SharedContent& entry : *inbox) {
                in.inboxTacticIds.insert(entry.entityId);
            }
        }
        // A shared tactic listed before its inbox entry arrives is still not the user's to change.
        if (!in.sharedTactics.empty()) {
            std::unordered_set<std::string_view> own;
            for (const TacticLibraryRow& tactic : in.library.tactics) {
                own.insert(tactic.id);
            }
            // A tactic that is in the workspace's list as well is not added here, so it stays
            // writable unless an inbox entry names it.
            for (const db::Tactic& tactic : in.sharedTactics) {
                if (!own.contains(tactic.id)) {
                    in.inboxTacticIds.insert(tactic.id);
                }
            }
        }
    }
    in.library.workspaceSportId = access.sportId();
    in.library.taxonomy = sports::SportRegistry::require(in.library.workspaceSportId).taxonomy();
    return in;
}

// The view that the page was opened to apply, found by id in the workspace's loaded list. Until
// that list arrives the result is empty, and both the banner and a tap behave as if no view were
// pending.
std::optional<db::FieldView> TacticLibraryScreenModel::pendingView() const {
    if (_applyViewId.empty()) {
        return std::nullopt;
    }
    if (const auto* views = detail_library_model::loaded(_watches->views)) {
        for (const db::FieldView& view : *views) {
            if (view.id == _applyViewId) {
                return view;
            }
        }
    }
    return std::nullopt;
}

// Runs at each rebuild, but follows `tactics` and `usage` anew only when the workspace's id has
// changed. They are emptied first, so the former workspace's rows are not read under the new one;
// with no workspace they stay empty.
void TacticLibraryScreenModel::followWatches() {
    const WorkspaceAccess& access = _watches->access.get()->state();
    const std::string workspaceId = access.workspace() ? access.workspace()->id : std::string();
    if (workspaceId != _watches->workspaceId) {
        _watches->workspaceId = workspaceId;
        const auto changed = [this] {
            scheduleRebuild();
        };
        _watches->tactics = {};
        _watches->usage = {};
        if (!workspaceId.empty()) {
            _watches->tactics.follow(_deps.container, tacticsProvider(workspaceId), changed);
            _watches->usage.follow(_deps.container, tacticMatchUsageProvider(workspaceId), changed);
        }
    }
    followShared();
}

// `followWatches` has to come before `input`, which would otherwise read the streams of the
// workspace that was open before. The replaced input is let go on a worker, though a running build
// keeps its own reference to it.
void TacticLibraryScreenModel::rebuild() {
    if (!*_alive || !_watches) {
        return;
    }
    ++_rebuilds;
    followWatches();
    // The streams' rows are shared, not copied: taking them in is little work whatever their size.
    detail_library_model::releaseOffThread(
        std::exchange(_input, std::make_shared<const TacticLibraryScreenInput>(input())));
    requestBuild();
}

// Each request takes a new generation, even when it starts nothing, so that the answer of a build
// already running is known to be stale. Generation 1 runs, two more changes make it 3 and set
// `again`; the answer for 1 is dropped and a single build for 3 follows. Without an input yet, a
// rebuild is scheduled, which comes back here.
void TacticLibraryScreenModel::requestBuild() {
    if (!_input) {
        scheduleRebuild();
        return;
    }
    ++_build.generation;
    if (_flushing) {
        return;
    }
    if (_build.running) {
        // The last change wins: one more build once the running one ends, with everything then.
        _build.again = true;
        return;
    }
    startBuild();
}

// Works on copies and shared pointers taken now, so the worker reads no member of the page, which
// may change or be destroyed meanwhile. One build runs at a time: `running` is raised here and
// lowered in `built`, on the page's thread. `shownBuild` names the rails the plan starts from, and
// the plan is of use only while those are shown.
void TacticLibraryScreenModel::startBuild() {
    _build.running = true;
    _build.again = false;
    const std::uint64_t generation = _build.generation;
    const Timestamp now = _deps.clock->now();
    std::weak_ptr<bool> alive = _alive;
    // The worker also works out the rows' changes from the shown rails, so that the page's thread
    // only applies them.
    QtConcurrent::run([input = _input, state = _state, layout = _layout, now, shown = _view,
                       shownBuild = _shownBuilds, known = _index] {
        // The index of this input, once made, serves every later change of the query.
        Index index = known.over(input, TacticLibraryScreenState::rowsOf(state.query(), layout));
        // The items of cards that stay are the shown ones: the index keeps them from one input to
        // the next.
        auto view = std::make_shared<TacticLibraryScreenView>(state.build(*input, layout, now, index.index.get()));
        auto plan = std::make_shared<TacticLibraryRailsPlan>(
            TacticLibraryRailsModel::plan(shown->rails, view->rails, static_cast<std::uint64_t>(shownBuild)));
        return Built{std::move(view), std::move(plan), std::move(index)};
    }).then([this, alive, generation, input = _input, now](Built built) {
        // Always handed over on a later turn of the page's loop, even by a build that had ended
        // before this was attached, so a change never waits for one.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [this, alive, generation, input, now, built = std::move(built)]() mutable {
                // The lambda is posted to the application object because the page may be gone by
                // now, and `this` is touched only after the flag has been checked in this turn. If
                // the page is gone, the large parts are still let go on a worker.
                if (const auto live = alive.lock(); live && *live) {
                    this->built(generation, std::move(built), std::move(input), now);
                } else {
                    detail_library_model::releaseOffThread(std::move(built.view));
                    detail_library_model::releaseOffThread(std::move(built.index.index));
                    detail_library_model::releaseOffThread(std::move(input));
                }
            },
            Qt::QueuedConnection);
    });
}

// Takes a worker's answer. `running` falls first, since `startBuild` may be called again below. An
// answer of the current generation is shown. An older one is dropped, and `again` tells whether a
// newer change still waits for its build or a flush has shown it already.
void TacticLibraryScreenModel::built(std::uint64_t generation, Built built,
                                     std::shared_ptr<const TacticLibraryScreenInput> input, Timestamp now) {
    _build.running = false;
    auto& [view, plan, index] = built;
    // The newest index is kept, whether or not its build is shown, unless the one kept is of the
    // page's last input already: the next index is made from it, so the items of the cards that
    // stay remain the shown ones.
    if (index.index && index.index != _index.index && !_index.of(_input, _index.rows)) {
        detail_library_model::releaseOffThread(std::exchange(_index, std::move(index)).index);
    } else {
        detail_library_model::releaseOffThread(std::move(index.index));
    }
    if (generation == _build.generation) {
        _build.shown = generation;
        // The contents are moved out of the shared view here, and the plan goes along for the one
        // showing it was made for.
        present(std::move(*view), std::move(input), now, std::move(plan));
        detail_library_model::releaseOffThread(std::move(view));
        return;
    }
    detail_library_model::releaseOffThread(std::move(view));
    detail_library_model::releaseOffThread(std::move(input));
    if (_build.again) {
        startBuild();
    }
}

void TacticLibraryScreenModel::present(TacticLibraryScreenView built,
                                       std::shared_ptr<const TacticLibraryScreenInput> input, Timestamp now,
                                       std::shared_ptr<const TacticLibraryRailsPlan> plan) {
    // The number names the build for the rails model: the same number again means the same rails,
    // and a plan fits only if it starts from the number shown. It therefore rises for each new
    // build and stays when `show` runs again for ticks or the banner.
    ++_shownBuilds;
    // The build shown until now lives until the cards have let go of its items, and then goes on a
    // worker with whatever only it still held, as does its input.
    std::shared_ptr<const TacticLibraryScreenView> previous =
        std::exchange(_view, std::make_shared<const TacticLibraryScreenView>(std::move(built)));
    std::shared_ptr<const TacticLibraryScreenInput> previousInput =
        std::exchange(_shownInput, std::move(input));
    _showNow = now;
    _railsPlan = std::move(plan);
    _showTask.flush();
    show();
    detail_library_model::releaseOffThread(std::move(previous));
    detail_library_model::releaseOffThread(std::move(previousInput));
}

// Writes the shown build and the page's state into the values QML reads. The cards and counts come
// from `_view` and `_shownInput`, which belong together; the labels of the filters and the
// selection come from `_state`, which may already be ahead of the build. It may run any number of
// times for one build.
void TacticLibraryScreenModel::show() {
    using detail_library_model::assign;
    using detail_library_model::qt;
    if (!*_alive || !_watches) {
        return;
    }
    const AppLocalizations& l = *_deps.localizations;
    const WorkspaceAccess& access = _watches->access.get()->state();
    const TacticLibraryScreenInput& in = *_shownInput;
    // The edit ages of the cards count from the time of the build, or from now a minute later.
    const Timestamp current = _deps.clock->now();
    // Keeps the build's time for showings close to it, so the age texts of unchanged cards stay
    // the same. A build of 10:00:00 shown again at 10:00:40 still counts from 10:00:00; at
    // 10:01:00 or later it counts from the present. The absolute value covers a clock that was set
    // back.
    const Timestamp now = std::chrono::abs(current - _showNow) < std::chrono::minutes(1) ? _showNow : current;
    TacticLibrarySharers sharers;
    // Being in this map is what makes a card shared for `isShared`, so an id gets an entry even
    // before its profile is known; the loop below fills in the names.
    for (const std::string& id : in.inboxTacticIds) {
        sharers.emplace(id, TacticLibrarySharer{});
    }
    if (const auto* inbox = detail_library_model::loaded(_watches->inbox);
        inbox != nullptr && _layout.phone()) {
        for (const sharing::SharedContent& entry : *inbox) {
            if (entry.profile) {
                sharers[entry.entityId] =
                    TacticLibrarySharer{entry.profile->displayName.value_or(""), entry.profile->nickname};
            }
        }
    }
    _sharers = std::move(sharers);

    TacticLibraryContentValue content;
    content.hasWorkspace = in.hasWorkspace;
    if (const auto* tactics = _watches->tactics.get()) {
        const auto& state = tactics->state();
        // Loading and error are reported only while there is no value. Once rows have arrived, a
        // later reload or failure leaves them on the page.
        content.loading = !state.value && state.isLoading();
        if (!state.value && state.hasError()) {
            content.errorText = qt(CatalogLabels::uiError(l, state.error));
        }
    }
    content.emptyState = static_cast<int>(_view->emptyState);
    const TacticLibraryEmptyTexts empty =
        TacticLibraryScreenTexts::emptyTexts(l, _view->emptyState, _view->currentType);
    content.emptyTitle = qt(empty.title);
    content.emptyMessage = qt(empty.message);
    content.offersCreate = _view->offersCreate;
    content.currentType = qt(_view->currentType);
    TacticLibraryCountsValue counts;
    counts.countText =
        qt(TacticLibraryScreenTexts::countText(l, _view->typeCounts.of(_view->currentType), _layout.phone()));
    counts.attackCount = static_cast<int>(_view->typeCounts.attack);
    counts.defenseCount = static_cast<int>(_view->typeCounts.defense);
    const TacticLibraryQuery& query = _state.query();
    content.listLayout = query.layout == TacticLibraryLayout::list;
    content.sort = static_cast<int>(query.sort);
    content.sortLabel = qt(l.tacticsSortPrefix(
        CatalogLabels::tacticSort(l, toString(query.sort).substr(toString(query.sort).find('.') + 1))));
    for (const char* sortId : {"recent", "name", "mostUsed"}) {
        content.sortOptions.append(qt(CatalogLabels::tacticSort(l, sortId)));
    }
    // On wide layouts the shared scope shows a pane with its own card model; on phones shared
    // tactics sit among the library's cards, so the pane is never used there. Its cards are
    // rebuilt only while it is shown.
    content.inboxPane = in.hasWorkspace && _state.sharedScope() && !_layout.phone();
    if (content.inboxPane) {
        // The share streams carry no error: a failed read leaves the last list.
        const auto& shared = _watches->shared.get()->state();
        content.inboxLoading = !shared.has_value();
        content.inboxEmpty = shared.has_value() && shared->empty();
        const TacticLibraryEmptyTexts nothing = TacticLibraryScreenTexts::emptyTexts(
            l, TacticLibraryEmptyState::nothingShared, _view->currentType);
        content.inboxEmptyTitle = qt(nothing.title);
        content.inboxEmptyMessage = qt(nothing.message);
        rebuildInbox(in, now);
    }

    TacticLibraryHeaderValue header;
    header.canWrite = in.canWrite;
    header.viewOnly = access.showViewOnlyChrome();
    header.canSelect = _view->canSelect;
    header.selectionMode = _state.selectionMode();
    // Counts the ticked cards that are visible and writable, the same ids that the bulk actions
    // take. A card hidden by a filter stays ticked in `_state` but is left out of this number.
    const std::vector<std::string> selected = selection();
    header.selectedCount = static_cast<int>(selected.size());
    header.allSelected = _state.allSelected(_view->visibleWritableIds);
    header.selectedText = qt(l.commonSelectedCount(header.selectedCount));
    header.sharedScope = _state.sharedScope();
    header.showsScopeToggle = !_layout.phone();
    if (const std::optional<db::FieldView> view = pendingView()) {
        header.applyViewBanner =
            qt(l.tacticsApplyViewBanner(CatalogLabels::fieldView(l, view->id, view->name)));
    }

    TacticLibraryFiltersValue filters;
    filters.sideLabel = qt(query.phaseSideId ? CatalogLabels::tacticPhase(l, *query.phaseSideId)
                                             : std::string(l.tacticsSide()));
    filters.styleLabel =
        qt(query.styleId ? CatalogLabels::tacticStyle(l, *query.styleId) : std::string(l.tacticsStyle()));
    for (const std::string& side : detail_library_model::kSides) {
        filters.sideValues.append(qt(side));
        filters.sideLabels.append(
            qt(side.empty() ? std::string(l.commonAny()) : CatalogLabels::tacticPhase(l, side)));
    }
    for (const std::string& style : detail_library_model::kStyles) {
        filters.styleValues.append(qt(style));
        filters.styleLabels.append(
            qt(style.empty() ? std::string(l.commonAny()) : CatalogLabels::tacticStyle(l, style)));
    }
    filters.tagLabel = qt(query.tag ? TacticTags::chipLabel(*query.tag) : std::string(l.tacticsTags()));
    // The entry for any tag takes place 0, so the labels run one ahead of the snapshot's tags:
    // label 3 belongs to tags[2]. `chooseTag` takes the one off again.
    filters.tagLabels.append(qt(std::string(l.tacticsFilterAnyTags())));
    for (const TacticTag& tag : _view->snapshot.tags) {
        filters.tagLabels.append(qt(TacticTags::chipLabel(tag)));
    }
    filters.usedLabel =
        qt(query.usedIn == TacticLibraryUsedFilter::any ? std::string(l.tacticsFilterUsedIn())
                                                        : detail_library_model::usedLabel(l, query.usedIn));
    for (TacticLibraryUsedFilter used : detail_library_model::kUsed) {
        filters.usedLabels.append(qt(detail_library_model::usedLabel(l, used)));
    }
    filters.updatedLabel = qt(query.updated == TacticLibraryUpdatedFilter::any
                                  ? std::string(l.tacticsFilterUpdated())
                                  : detail_library_model::updatedLabel(l, query.updated));
    for (TacticLibraryUpdatedFilter updated : detail_library_model::kUpdated) {
        filters.updatedLabels.append(qt(detail_library_model::updatedLabel(l, updated)));
    }
    filters.sortLabel = qt(detail_library_model::sortLabel(l, query.sort));
    for (TacticLibrarySort sort : detail_library_model::kSorts) {
        filters.sortLabels.append(qt(detail_library_model::sortLabel(l, sort)));
    }
    // `chipLabels` and `chipKinds` grow side by side, one entry each per chip, so the kind at a
    // label's place is the number to pass to `clearChip`.
    for (const TacticLibraryChip& chip : _view->snapshot.chips) {
        CatalogLabels::LibraryQuery labelsQuery{
            query.phaseSideId, query.styleId,
            toString(query.usedIn).substr(toString(query.usedIn).find('.') + 1),
            toString(query.updated).substr(toString(query.updated).find('.') + 1)};
        filters.chipLabels.append(qt(CatalogLabels::tacticLibraryChip(
            l, {detail_library_model::chipKindName(chip.kind), chip.label}, labelsQuery)));
        filters.chipKinds.append(static_cast<int>(chip.kind));
    }

    // `all` shows no chip, and `clearScope` sets just that value, so clearing the chip makes it
    // vanish.
    if (_layout.phone() && query.scope != TacticLibraryScope::all) {
        filters.scopeChip =
            qt(query.scope == TacticLibraryScope::shared ? std::string(l.sharingSharedWithMe())
                                                         : std::string(l.libraryScopeWorkspace()));
    }

    TacticLibraryCardContext context;
    context.layout = query.layout;
    context.phone = _layout.phone();
    context.canEdit = in.canWrite;
    context.selectionMode = _state.selectionMode();
    // All ticked ids, hidden ones included, unlike the count in the header: a card that comes back
    // into view is drawn ticked.
    std::unordered_set<std::string> selectedIds(_state.selectedIds().begin(), _state.selectedIds().end());
    const std::optional<db::Team>& team = _watches->team.get()->state();
    _rails.setKits(TacticPreviewKits::of(teams::TeamKitLooks::of(team ? &*team : nullptr)));
    _inbox.setKits(TacticPreviewKits::of(teams::TeamKitLooks::of(team ? &*team : nullptr)));
    // Has to stand before `setRails`, which uses the sharers set last.
    _rails.setSharers(_sharers);
    // The plan worked out with the build is good for its first showing only.
    const std::shared_ptr<const TacticLibraryRailsPlan> plan = std::exchange(_railsPlan, nullptr);
    _rails.setRails(_view->rails, context, selectedIds, now, static_cast<std::uint64_t>(_shownBuilds), plan.get());

    // Set after the rails, so a handler of these signals finds the cards of the same build in
    // place.
    assign(_content, std::move(content), this, &TacticLibraryScreenModel::contentChanged);
    assign(_counts, std::move(counts), this, &TacticLibraryScreenModel::countsChanged);
    assign(_header, std::move(header), this, &TacticLibraryScreenModel::headerChanged);
    assign(_filters, std::move(filters), this, &TacticLibraryScreenModel::filtersChanged);
    // Last: the search reads as shown once everything of its results is.
    assign(_search, qt(query.search), this, &TacticLibraryScreenModel::searchChanged);
}

std::string TacticLibraryScreenModel::currentType() const {
    // The query's tab, not the shown build's: a tab chosen while its build is worked out stays.
    return TacticCatalog::normalizeType(_state.query().playTypeId);
}

std::vector<std::string> TacticLibraryScreenModel::selection() const {
    return _state.selectedVisible(_view->visibleWritableIds);
}

// `change` has run by the time this returns, so callers may capture their locals by reference. The
// build that follows reuses the input at hand, as a query change reads nothing new from the
// streams.
void TacticLibraryScreenModel::changeQuery(const std::function<void(TacticLibraryScreenState&)>& change) {
    change(_state);
    requestBuild();
}

void TacticLibraryScreenModel::changeSelection(const std::function<void(TacticLibraryScreenState&)>& change) {
    change(_state);
    // What a build shows does not depend on the ticks: the shown one is shown again.
    if (*_alive) {
        _showTask.schedule();
    }
}

void TacticLibraryScreenModel::run(QFuture<void> future) {
    // The actions catch and report their own failures; nothing else is waited for.
    (void)future;
}

// The pending view affects the banner and what a tap does, not what a build holds, so showing
// again is enough. The id may name a view that is not loaded yet; the banner then appears once the
// list has arrived.
void TacticLibraryScreenModel::setApplyView(const QString& fieldViewId) {
    _applyViewId = fieldViewId.toStdString();
    if (*_alive) {
        _showTask.schedule();
    }
}

void TacticLibraryScreenModel::setLayoutClass(bool phonePortrait, bool phoneLandscape, bool narrow) {
    const TacticLibraryLayoutClass next{phonePortrait, phoneLandscape, narrow};
    if (next.phonePortrait == _layout.phonePortrait && next.phoneLandscape == _layout.phoneLandscape &&
        next.narrow == _layout.narrow) {
        return;
    }
    _layout = next;
    // A whole rebuild and not just a build: `input` gathers the inbox ids for phones alone, so the
    // input at hand may lack them or hold too many for the new layout.
    scheduleRebuild();
}

void TacticLibraryScreenModel::setSearch(const QString& text) {
    changeQuery([&](TacticLibraryScreenState& s) { s.setSearch(text.toStdString()); });
}

void TacticLibraryScreenModel::setPlayType(const QString& type) {
    changeQuery([&](TacticLibraryScreenState& s) { s.setPlayType(type.toStdString()); });
}

// The scope is copied over unchanged, so `applyQuery` returns false and its answer can be ignored.
// Passing `currentType` keeps the tab that is chosen now.
void TacticLibraryScreenModel::setListLayout(bool list) {
    TacticLibraryQuery query = _state.query();
    query.layout = list ? TacticLibraryLayout::list : TacticLibraryLayout::grid;
    changeQuery([&](TacticLibraryScreenState& s) { s.applyQuery(query, currentType()); });
}

// An index outside the list is ignored. Index 1 picks "own" from `kSides`, and the filter menu's
// helper turns it into the next query.
void TacticLibraryScreenModel::chooseSide(int index) {
    if (index < 0 || index >= static_cast<int>(detail_library_model::kSides.size())) {
        return;
    }
    const TacticLibraryQuery query = TacticLibraryFilterMenus::chooseSide(
        _state.query(), detail_library_model::kSides[std::size_t(index)]);
    changeQuery([&](TacticLibraryScreenState& s) { s.applyQuery(query, currentType()); });
}

void TacticLibraryScreenModel::chooseStyle(int index) {
    if (index < 0 || index >= static_cast<int>(detail_library_model::kStyles.size())) {
        return;
    }
    const TacticLibraryQuery query = TacticLibraryFilterMenus::chooseStyle(
        _state.query(), detail_library_model::kStyles[std::size_t(index)]);
    changeQuery([&](TacticLibraryScreenState& s) { s.applyQuery(query, currentType()); });
}

// Index 0 stands for any tag and the rest are shifted by one, so with three tags 0 to 3 are
// accepted and 3 picks tags[2]. The tags are those of the shown build, the same that `show` made
// the labels from.
void TacticLibraryScreenModel::chooseTag(int index) {
    const auto& tags = _view->snapshot.tags;
    if (index < 0 || index > static_cast<int>(tags.size())) {
        return;
    }
    const TacticTag tag = index == 0 ? TacticTag{} : tags[std::size_t(index - 1)];
    const TacticLibraryQuery query = TacticLibraryFilterMenus::chooseTag(_state.query(), tag);
    changeQuery([&](TacticLibraryScreenState& s) { s.applyQuery(query, currentType()); });
}

void TacticLibraryScreenModel::chooseUsedIn(int index) {
    if (index < 0 || index >= static_cast<int>(detail_library_model::kUsed.size())) {
        return;
    }
    TacticLibraryQuery query = _state.query();
    query.usedIn = detail_library_model::kUsed[std::size_t(index)];
    changeQuery([&](TacticLibraryScreenState& s) { s.applyQuery(query, currentType()); });
}

void TacticLibraryScreenModel::chooseUpdated(int index) {
    if (index < 0 || index >= static_cast<int>(detail_library_model::kUpdated.size())) {
        return;
    }
    TacticLibraryQuery query = _state.query();
    query.updated = detail_library_model::kUpdated[std::size_t(index)];
    changeQuery([&](TacticLibraryScreenState& s) { s.applyQuery(query, currentType()); });
}

void TacticLibraryScreenModel::chooseSort(int index) {
    if (index < 0 || index >= static_cast<int>(detail_library_model::kSorts.size())) {
        return;
    }
    changeQuery(
        [&](TacticLibraryScreenState& s) { s.setSort(detail_library_model::kSorts[std::size_t(index)]); });
}

// The check takes `updated` as the last kind. A kind added after it would be refused here until
// the bound is moved.
void TacticLibraryScreenModel::clearChip(int kind) {
    if (kind < 0 || kind > static_cast<int>(TacticLibraryChipKind::updated)) {
        return;
    }
    changeQuery([&](TacticLibraryScreenState& s) { s.clearChip(static_cast<TacticLibraryChipKind>(kind)); });
}

void TacticLibraryScreenModel::clearChips() {
    changeQuery([&](TacticLibraryScreenState& s) { s.clearChips(currentType()); });
}

// Goes through the page's `applyQuery` and not straight to the state, because leaving the
// workspace scope for `all` brings shared tactics into view and has to pull the inbox.
void TacticLibraryScreenModel::clearScope() {
    TacticLibraryQuery query = _state.query();
    query.scope = TacticLibraryScope::all;
    applyQuery(query);
}

void TacticLibraryScreenModel::clearFilters() {
    changeQuery([&](TacticLibraryScreenState& s) { s.clearFilters(currentType()); });
}

// Only navigates: the pending id stays as it is until `setApplyView` is called with another.
void TacticLibraryScreenModel::cancelApplyView() {
    _deps.navigation.go("/tactics");
}

// The sheet has no parent and belongs to the QML engine, which deletes it once nothing there
// refers to it. The page therefore keeps no pointer to it, and the sheet checks for its page
// before using it.
TacticLibraryFilterSheetModel* TacticLibraryScreenModel::openFilterSheet() {
    auto* sheet = new TacticLibraryFilterSheetModel(this, _deps.localizations);
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::JavaScriptOwnership);
    return sheet;
}

// Counts at once on the calling thread. An index made for the draft's scope is used for this call
// and not kept; `resultCountWork` is the form for a worker.
std::int64_t TacticLibraryScreenModel::resultCountOf(const TacticLibraryQuery& draft) const {
    if (!_input) {
        return 0;
    }
    const Index index = _index.over(_input, TacticLibraryScreenState::rowsOf(draft, _layout));
    return _state.resultCountOf(draft, *_input, _layout, _deps.clock->now(), index.index.get());
}

// The index for an input and scope: this one when it is already of both, otherwise a new one. The
// new one is made from this index even across a change of input or scope, so tactics that stay
// keep their items. Nothing is changed here, and the caller decides whether to keep the result.
TacticLibraryScreenModel::Index TacticLibraryScreenModel::Index::over(
    const std::shared_ptr<const TacticLibraryScreenInput>& in, TacticLibraryScope scope) const {
    if (of(in, scope)) {
        return *this;
    }
    return Index{in, scope, TacticLibraryScreenState::indexFor(scope, *in, index.get())};
}

// Packs a count into a function that owns all it needs, so that it can run on a worker after the
// page has changed or gone. It is to be called on the page's thread, where the members are read;
// the time, the tab and the input are those of that moment. Without an input it counts 0.
std::function<std::int64_t()> TacticLibraryScreenModel::resultCountWork(
    const TacticLibraryQuery& draft) const {
    // Only the query's tab is read of the page's state: the selection is not copied along.
    TacticLibraryScreenState tab;
    tab.applyQuery(_state.query(), currentType());
    return [input = _input, tab = std::move(tab), layout = _layout, now = _deps.clock->now(), draft,
            known = _index] {
        if (!input) {
            return std::int64_t{0};
        }
        const Index index = known.over(input, TacticLibraryScreenState::rowsOf(draft, layout));
        return tab.resultCountOf(draft, *input, layout, now, index.index.get());
    };
}

// The two numbers differ from the request of a change until its build is presented. In that time
// the count on the page answers an older query, so none is given and the sheet counts for itself.
std::optional<std::int64_t> TacticLibraryScreenModel::shownCount() const {
    if (!_input || _build.generation != _build.shown) {
        return std::nullopt;
    }
    return _view->typeCounts.of(_view->currentType);
}

// The draft's play type is overwritten with the page's current tab. The inbox is pulled only when
// the scope changes to one that lists shared tactics.
void TacticLibraryScreenModel::applyQuery(const TacticLibraryQuery& query) {
    changeQuery([&](TacticLibraryScreenState& s) {
        if (s.applyQuery(query, currentType())) {
            refreshInbox();
        }
    });
}

// Setting the scope it already has starts no build. Turning the shared scope on pulls the inbox,
// turning it off does not.
void TacticLibraryScreenModel::setSharedScope(bool shared) {
    if (shared == _state.sharedScope()) {
        return;
    }
    changeQuery([&](TacticLibraryScreenState& s) {
        if (s.setSharedScope(shared)) {
            refreshInbox();
        }
    });
}

void TacticLibraryScreenModel::refreshInbox() const {
    if (_deps.sharing.refreshInbox) {
        _deps.sharing.refreshInbox();
    }
}

// Fills the pane from the live shared list, with views looked up in the shown input, which
// includes those fetched for shared tactics. Because `show` calls this only while the pane is
// open, the model keeps its last items after closing; readers have to check `inboxPane` before
// trusting them.
void TacticLibraryScreenModel::rebuildInbox(const TacticLibraryScreenInput& in, Timestamp now) {
    const auto* shared = detail_library_model::loaded(_watches->shared);
    // The pane's cards carry no tags, usage or placements, and group by football's categories.
    const auto taxonomy =
        std::make_shared<const sports::TacticTaxonomy>(sports::SportRegistry::require("football").taxonomy());
    std::vector<TacticLibraryItem> items;
    for (const db::Tactic& tactic : shared != nullptr ? *shared : std::vector<db::Tactic>{}) {
        TacticLibraryItem item{.tactic = tactic};
        item.taxonomy = taxonomy;
        if (tactic.preferredFieldViewId) {
            for (const db::FieldView& view : in.library.views) {
                if (view.id == *tactic.preferredFieldViewId) {
                    item.previewView = std::make_shared<const db::FieldView>(view);
                    break;
                }
            }
        }
        // The sport comes from the preview's field view, else from the sport followed for this
        // tactic; if both are empty the item keeps its default. `openShared` asks in the same
        // order.
        if (item.previewView && !item.previewView->sportId.empty()) {
            item.sportId = item.previewView->sportId;
        } else if (auto sport = _watches->sharedSports.find(tactic.id);
                   sport != _watches->sharedSports.end() && !sport->second->get()->state().empty()) {
            item.sportId = sport->second->get()->state();
        }
        items.push_back(std::move(item));
    }
    TacticLibraryCardContext context;
    context.layout = TacticLibraryLayout::list;
    context.shared = true;
    _inbox.setItems(std::move(items), context, false, {}, now);
}

// The rails are asked first, the pane only while it is shown, since its model may still hold cards
// from an earlier opening. The pointer leads into a card model, so it is looked up afresh for each
// action and not kept.
const TacticLibraryItem* TacticLibraryScreenModel::itemOf(const std::string& tacticId) const {
    if (const TacticLibraryItem* item = _rails.find(tacticId)) {
        return item;
    }
    if (!_content.inboxPane) {
        return nullptr;
    }
    return _inbox.itemAt(_inbox.rowOf(tacticId));
}

// On phones the sharers' map answers. In the wide layout's pane a tactic is shared when the pane
// lists it and no rail does, so one that is in both counts as the user's own.
bool TacticLibraryScreenModel::isShared(const std::string& tacticId) const {
    if (_sharers.contains(tacticId)) {
        return true;
    }
    return _content.inboxPane && _rails.find(tacticId) == nullptr && _inbox.rowOf(tacticId) >= 0;
}

void TacticLibraryScreenModel::openShared(const TacticLibraryItem& item) {
    if (!_deps.sharing.openShared) {
        return;
    }
    // The sport of its field view, else its own sport, else football.
    std::string sportId;
    if (item.previewView && !item.previewView->sportId.empty()) {
        sportId = item.previewView->sportId;
    } else if (auto sport = _watches->sharedSports.find(item.tactic.id);
               sport != _watches->sharedSports.end() && !sport->second->get()->state().empty()) {
        sportId = sport->second->get()->state();
    } else if (!item.sportId.empty()) {
        sportId = item.sportId;
    } else {
        sportId = "football";
    }
    // The answer to whether the page is still there may be asked for long after this call, so the
    // function holds the flag weakly and not the page. A flag that is gone and one that is down
    // both read as false.
    const std::weak_ptr<bool> alive = _alive;
    _deps.sharing.openShared(item.tactic.id, std::move(sportId), [alive] {
        const auto live = alive.lock();
        return live && *live;
    });
}

TacticLibraryScreenModel::Sharing TacticLibraryScreenModel::sharingPorts(
    ProviderContainer& container, std::function<void(const std::string&)> go,
    std::function<QFuture<bool>(const std::string& sportId)> askForWorkspace) {
    // The container is held by pointer and must outlive the ports made here. The callbacks are
    // copied into them, so the caller's own may go.
    ProviderContainer* c = &container;
    return Sharing{
        .openShared =
            [c, go, askForWorkspace](std::string tacticId, std::string sportId,
                                     std::function<bool()> mounted) {
                sharing::SharedLocationView view{
                    .mounted = std::move(mounted), .go = go, .askForWorkspace = {}};
                // Left empty when the caller gave none, so that the opening code can tell there is
                // nobody to ask. The wrapper drops the content type, which is `tactic` for this
                // port.
                if (askForWorkspace) {
                    view.askForWorkspace = [askForWorkspace](sharing::ContentEntityType,
                                                             const std::string& sport) {
                        return askForWorkspace(sport);
                    };
                }
                logFailure(sharing::openSharedSportLocation(
                               *c, std::move(view), sharing::ContentEntityType::tactic,
                               TacticLibraryActions::editorLocation(tacticId), std::move(sportId)),
                           "Opening a shared tactic");
            },
        .removeAccess =
            [c](std::string tacticId) {
                return sharing::removeInboxAccess(*c, std::move(tacticId),
                                                  sharing::ContentEntityType::tactic);
            },
        .refreshInbox =
            [c] {
                // Started and left: the results arrive through the share streams.
                try {
                    // A failure inside a pull ends in the log. An exception thrown by the calls
                    // themselves goes to the handler below, and if the first line throws, the
                    // second pull is not started.
                    logFailure(c->read(sharing::shareRepositoryProvider)->pullMine(), "Pulling the shares");
                    logFailure(c->read(sharing::contentNotificationRepositoryProvider)->pullInbox(),
                               "Pulling the notifications");
                } catch (const std::exception&) {
                    // No sharing services (no backend configured): nothing to pull.
                }
            },
    };
}

// The tags are copied when the sheet opens, so an index into its tag menu keeps its meaning while
// the page goes on rebuilding. If the page is between builds, its older count is shown at first
// and replaced when the sheet's own count arrives.
TacticLibraryFilterSheetModel::TacticLibraryFilterSheetModel(TacticLibraryScreenModel* page,
                                                             std::shared_ptr<const AppLocalizations> l)
    : _page(page), _l(std::move(l)), _tags(page->view().snapshot.tags), _draft(page->state().query()) {
    // The opened draft is the page's query: the page's own count, when it shows that query now.
    if (const std::optional<std::int64_t> shown = page->shownCount()) {
        _shownCount = *shown;
    } else {
        _shownCount = page->view().typeCounts.of(page->view().currentType);
        startCount();
    }
    refresh();
}

// Compares the draft before and after, so choosing what is already chosen starts no count. While a
// count runs only the generation rises, and `counted` starts the next one. The labels are
// refreshed at once, with the former number until the new one is there.
void TacticLibraryFilterSheetModel::changeDraft(
    const std::function<void(TacticLibraryFilterDraft&)>& change) {
    const TacticLibraryQuery before = _draft.draft();
    change(_draft);
    if (_draft.draft() != before) {
        ++_count.generation;
        if (!_count.running) {
            startCount();
        }
    }
    refresh();
}

// The work is put together on this thread, where the page may be read, and only then run on a
// worker. The sheet may be deleted meanwhile, so the answer is posted to the application object
// and reaches the sheet through the guard, or is dropped.
void TacticLibraryFilterSheetModel::startCount() {
    if (!_page) {
        return;
    }
    _count.running = true;
    const std::uint64_t generation = _count.generation;
    QPointer<TacticLibraryFilterSheetModel> guard(this);
    QtConcurrent::run(_page->resultCountWork(_draft.draft())).then([guard, generation](std::int64_t count) {
        // Handed over on a later turn of the sheet's loop, so a change made meanwhile is seen first.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [guard, generation, count] {
                if (guard) {
                    guard->counted(generation, count);
                }
            },
            Qt::QueuedConnection);
    });
}

// An answer for an older generation is not shown. If generation 0 is being counted while two
// changes make it 2, the answer for 0 starts one count for 2, and the form in between is never
// counted.
void TacticLibraryFilterSheetModel::counted(std::uint64_t generation, std::int64_t count) {
    _count.running = false;
    if (generation != _count.generation) {
        // The draft changed while this was counted: only its newest form is counted and shown.
        startCount();
        return;
    }
    _shownCount = count;
    refresh();
}

void TacticLibraryFilterSheetModel::refresh() {
    using detail_library_model::qt;
    const AppLocalizations& l = *_l;
    const TacticLibraryQuery& q = _draft.draft();
    TacticLibrarySheetValue next;
    next.scope = static_cast<int>(q.scope);
    next.sideLabel =
        qt(q.phaseSideId ? CatalogLabels::tacticPhase(l, *q.phaseSideId) : std::string(l.commonAny()));
    next.styleLabel = qt(q.styleId ? CatalogLabels::tacticStyle(l, *q.styleId) : std::string(l.commonAny()));
    next.tagLabel = qt(q.tag ? TacticTags::chipLabel(*q.tag) : std::string(l.tacticsFilterAnyTags()));
    next.usedLabel = qt(detail_library_model::usedLabel(l, q.usedIn));
    next.updatedLabel = qt(detail_library_model::updatedLabel(l, q.updated));
    next.sort = static_cast<int>(q.sort);
    next.showLabel = qt(l.tacticsShowResults(_shownCount));
    // The values are compared as a whole, so one signal covers all changed labels and an unchanged
    // sheet stays quiet.
    if (next == _sheet) {
        return;
    }
    _sheet = std::move(next);
    Q_EMIT sheetChanged();
}

// Takes the enum's own number, with `shared` as the last one allowed; other numbers are ignored.
void TacticLibraryFilterSheetModel::setScope(int scope) {
    if (scope >= 0 && scope <= static_cast<int>(TacticLibraryScope::shared)) {
        changeDraft([&](TacticLibraryFilterDraft& d) { d.setScope(static_cast<TacticLibraryScope>(scope)); });
    }
}

void TacticLibraryFilterSheetModel::chooseSide(int index) {
    if (index >= 0 && index < static_cast<int>(detail_library_model::kSides.size())) {
        changeDraft([&](TacticLibraryFilterDraft& d) {
            d.setSide(detail_library_model::kSides[std::size_t(index)]);
        });
    }
}

void TacticLibraryFilterSheetModel::chooseStyle(int index) {
    if (index >= 0 && index < static_cast<int>(detail_library_model::kStyles.size())) {
        changeDraft([&](TacticLibraryFilterDraft& d) {
            d.setStyle(detail_library_model::kStyles[std::size_t(index)]);
        });
    }
}

// Uses the tags copied at opening, with index 0 for any tag, so index 2 picks _tags[1]. The page's
// own list may have changed since.
void TacticLibraryFilterSheetModel::chooseTag(int index) {
    if (index >= 0 && index <= static_cast<int>(_tags.size())) {
        changeDraft([&](TacticLibraryFilterDraft& d) {
            d.setTag(index == 0 ? TacticTag{} : _tags[std::size_t(index - 1)]);
        });
    }
}

void TacticLibraryFilterSheetModel::chooseUsedIn(int index) {
    if (index >= 0 && index < static_cast<int>(detail_library_model::kUsed.size())) {
        changeDraft([&](TacticLibraryFilterDraft& d) {
            d.setUsedIn(detail_library_model::kUsed[std::size_t(index)]);
        });
    }
}

void TacticLibraryFilterSheetModel::chooseUpdated(int index) {
    if (index >= 0 && index < static_cast<int>(detail_library_model::kUpdated.size())) {
        changeDraft([&](TacticLibraryFilterDraft& d) {
            d.setUpdated(detail_library_model::kUpdated[std::size_t(index)]);
        });
    }
}

void TacticLibraryFilterSheetModel::setSort(int sort) {
    if (sort >= 0 && sort < static_cast<int>(detail_library_model::kSorts.size())) {
        changeDraft(
            [&](TacticLibraryFilterDraft& d) { d.setSort(detail_library_model::kSorts[std::size_t(sort)]); });
    }
}

void TacticLibraryFilterSheetModel::reset() {
    changeDraft([](TacticLibraryFilterDraft& d) { d.reset(); });
}

// Nothing chosen in the sheet touches the page before this call. The tab is not taken from the
// draft: the page puts its current one in.
void TacticLibraryFilterSheetModel::apply() {
    if (_page) {
        _page->applyQuery(_draft.draft());
    }
}

// `canSelect` is read from the shown build, so the call does nothing for a reader, in the shared
// scope or without tactics of one's own.
void TacticLibraryScreenModel::startSelection() {
    if (!_view->canSelect) {
        return;
    }
    changeSelection([](TacticLibraryScreenState& s) { s.startSelection(); });
}

void TacticLibraryScreenModel::exitSelection() {
    changeSelection([](TacticLibraryScreenState& s) { s.exitSelection(); });
}

void TacticLibraryScreenModel::toggleSelectAll() {
    changeSelection([&](TacticLibraryScreenState& s) { s.toggleSelectAll(_view->visibleWritableIds); });
}

// Guards the selection for taps, long presses and QML alike. Whether writing is allowed is read
// from the header as last shown, so it agrees with what the user sees.
void TacticLibraryScreenModel::select(const QString& tacticId, bool selected) {
    // Shared tactics never join the selection.
    if (!_header.canWrite || isShared(tacticId.toStdString())) {
        return;
    }
    changeSelection([&](TacticLibraryScreenState& s) { s.select(tacticId.toStdString(), selected); });
}

// True means that the back step was used up by leaving selection mode; false leaves it to the
// caller.
bool TacticLibraryScreenModel::handleBack() {
    if (!_state.selectionMode()) {
        return false;
    }
    exitSelection();
    return true;
}

// The order of the cases is the rule: selection mode turns a tap into a tick, a pending view is
// applied next, then a shared tactic is opened by its own route, and only an own one goes straight
// to the editor. A shared card tapped in selection mode does nothing, since `select` refuses it.
void TacticLibraryScreenModel::tap(const QString& tacticId) {
    const std::string id = tacticId.toStdString();
    if (_state.selectionMode()) {
        const auto& ids = _state.selectedIds();
        select(tacticId, std::find(ids.begin(), ids.end(), id) == ids.end());
        return;
    }
    const TacticLibraryItem* item = itemOf(id);
    if (item == nullptr) {
        return;
    }
    const bool inPane = _rails.find(id) == nullptr;
    // The pane's cards ignore a pending view; the library's apply it, shared ones included.
    if (const std::optional<db::FieldView> view = pendingView(); view && !inPane) {
        run(_actions->applyView(item->tactic, *view));
        return;
    }
    if (isShared(id)) {
        openShared(*item);
        return;
    }
    // Above the library, so that back (the system's too) returns to it.
    _deps.navigation.push(TacticLibraryActions::editorLocation(id));
}

// Starts the selection with this card. In selection mode it is ignored, so a long press there does
// not tick or untick anything.
void TacticLibraryScreenModel::longPress(const QString& tacticId) {
    if (_header.canWrite && !_state.selectionMode()) {
        select(tacticId, true);
    }
}

// The answer is not waited for. The page follows the preferences, so the card changes with the
// rebuild that their new state brings.
void TacticLibraryScreenModel::toggleFavorite(const QString& tacticId) {
    (void)_watches->prefs.get()->toggleFavorite(tacticId.toStdString());
}

void TacticLibraryScreenModel::cardAction(const QString& tacticId, const QString& actionId) {
    const TacticLibraryItem* item = itemOf(tacticId.toStdString());
    if (item == nullptr) {
        return;
    }
    const std::string action = actionId.toStdString();
    // A shared card offers only "Remove access"; an own one never does.
    if (isShared(item->tactic.id) != (action == "remove_access")) {
        return;
    }
    if (action == "archive" || action == "delete") {
        // Only writable cards outside selection mode archive or delete.
        if (_header.canWrite && !_state.selectionMode()) {
            // The empty continuation turns the future of a bool into the plain one that `run`
            // takes; the answer matters only to `swipe`.
            run(action == "archive" ? _actions->archiveTactic(item->tactic).then([](bool) {})
                                    : _actions->deleteTactic(item->tactic).then([](bool) {}));
        }
        return;
    }
    run(_actions->handleAction(item->tactic, action));
}

// Each swipe is answered, a refused one with false, so the card knows whether to go or to slide
// back. Only cards in the rails are looked up, so the pane's never archive or delete this way.
void TacticLibraryScreenModel::swipe(const QString& tacticId, bool archive) {
    const TacticLibraryItem* item = _rails.find(tacticId.toStdString());
    if (item == nullptr || !_header.canWrite || _state.selectionMode() || isShared(item->tactic.id)) {
        Q_EMIT swipeAnswered(tacticId, false);
        return;
    }
    QFuture<bool> asked =
        archive ? _actions->archiveTactic(item->tactic) : _actions->deleteTactic(item->tactic);
    // Tied to the page as context: the answer is emitted on its thread and not at all once it is
    // destroyed.
    asked.then(this, [this, tacticId](bool done) { Q_EMIT swipeAnswered(tacticId, done); });
}

// The workspace's id is that of the last rebuild and is empty when none is open, in which case
// nothing is created.
void TacticLibraryScreenModel::create() {
    if (!_header.canWrite || _watches->workspaceId.empty()) {
        return;
    }
    run(_actions->create(_watches->workspaceId, _watches->access.get()->state().sportId()));
}

// Works on `selection`, not on all ticked ids, so a tactic hidden by the current filter is not
// deleted. The other bulk actions take the same ids.
void TacticLibraryScreenModel::deleteSelected() {
    run(_actions->deleteSelected(selection()));
}

// A name is passed only when a single tactic is archived and its card is in the rails; otherwise
// it stays empty.
void TacticLibraryScreenModel::archiveSelected() {
    const std::vector<std::string> ids = selection();
    std::string name;
    if (ids.size() == 1) {
        if (const TacticLibraryItem* item = _rails.find(ids.front())) {
            name = item->tactic.name;
        }
    }
    run(_actions->archiveSelected(ids, name));
}

void TacticLibraryScreenModel::assignTagSelected() {
    run(_actions->assignTagSelected(selection(), _view->snapshot.tags));
}

void TacticLibraryScreenModel::shareSelected() {
    _actions->shareSelected(selection());
}

// The promise is moved out and the slot emptied before the result is given. Completing it may
// resume the action at once, and if that asks a new question, a reset afterwards would throw the
// new promise away. A second answer finds the slot empty and does nothing. The other answer
// methods keep the same order.
void TacticLibraryScreenModel::answerCreate(const QString& name, const QString& playType, bool fromPhoto) {
    if (_createAnswer) {
        auto promise = std::move(*_createAnswer);
        _createAnswer.reset();
        promise.addResult(TacticCreateAnswer{
            name.trimmed().toStdString(), TacticCatalog::normalizeType(playType.toStdString()), fromPhoto});
        promise.finish();
    }
}

// Dismissing gives nullopt, the same answer the action gets when a newer question replaces this
// one or the page is destroyed.
void TacticLibraryScreenModel::cancelCreate() {
    if (_createAnswer) {
        auto promise = std::move(*_createAnswer);
        _createAnswer.reset();
        promise.addResult(std::nullopt);
        promise.finish();
    }
}

void TacticLibraryScreenModel::answerConfirm(bool confirmed) {
    if (_confirmAnswer) {
        auto promise = std::move(*_confirmAnswer);
        _confirmAnswer.reset();
        promise.addResult(confirmed);
        promise.finish();
    }
}

// The draft decides whether key and value make a tag. If they do not, the question stays open with
// its promise untouched, so the dialog can answer again or cancel.
void TacticLibraryScreenModel::answerTag(const QString& key, const QString& value) {
    if (_tagAnswer) {
        AssignTacticTagDraft draft;
        draft.setKey(key.toStdString());
        draft.setValue(value.toStdString());
        const std::optional<TacticTag> tag = draft.tag();
        if (!tag) {
            return;
        }
        auto promise = std::move(*_tagAnswer);
        _tagAnswer.reset();
        promise.addResult(tag);
        promise.finish();
    }
}

// Ends the question without a tag. It is also the way out after `answerTag` has turned an entry
// down.
void TacticLibraryScreenModel::cancelTag() {
    if (_tagAnswer) {
        auto promise = std::move(*_tagAnswer);
        _tagAnswer.reset();
        promise.addResult(std::nullopt);
        promise.finish();
    }
}

}  // namespace corvane::tactics

#include "moc_tactic_library_screen_model.cpp"
