/*
 * Keeps the teams library's query and turns the followed providers into one snapshot of cards,
 * counts and banner for QML. A change in access, teams, home club or players runs rebuild(), which
 * filters through TeamLibrary::build, refills the card model and emits changed(). Query setters
 * store the new query, emit queryChanged() and then rebuild. Deleting, creating and importing go
 * through the ports, whose futures are watched on the model and end in signals, while the list
 * itself changes only through the followed providers.
 */
#include "features/teams/presentation/teams_library_model.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QQmlEngine>
#include <algorithm>

#include "core/coroutines/future_task.h"
#include "core/text/utf16.h"
#include "features/authentication/data/online_features.h"
#include "features/authentication/data/session_provider.h"
#include "features/authentication/domain/online_features.h"
#include "features/import/data/sports_import_service.h"
#include "features/import/domain/sports_catalog.h"
#include "features/roster/data/player_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/domain/team_selection.h"
#include "features/teams/presentation/teams_library_layout.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::teams {

/// A provider's observable followed across the provider's rebuilds.
template <typename T>
struct FollowedTeamsValue {
    ProviderSubscription provider;
    std::shared_ptr<T> value;
    // Belongs to the observable in `value`, so it is replaced whenever that one is.
    Subscription listening;

    // Binds the current observable without calling `changed`, so the caller must do its own first
    // read. Later, both a new value inside the observable and a new observable from the provider
    // call it.
    void follow(ProviderContainer& container, const Provider<T>& source,
                const std::function<void()>& changed) {
        const auto bind = [this, changed](std::shared_ptr<T> next) {
            // The new observable is stored before listening starts, so a callback reads the new
            // one and not its predecessor.
            value = std::move(next);
            listening = value->listen([changed](const auto&) { changed(); });
        };
        provider = container.listen<T>(source, [bind, changed](const std::shared_ptr<T>& next) {
            bind(next);
            changed();
        });
        // The provider is listened to first and read afterwards, so a rebuild in between is not
        // missed.
        bind(container.read(source));
    }
    void stop() {
        // Both subscriptions end before the value is let go, so no callback finds it missing.
        listening = Subscription();
        provider = ProviderSubscription();
        value.reset();
    }
};

struct TeamsLibraryModel::Follows {
    FollowedTeamsValue<WorkspaceAccessNotifier> access;
    FollowedTeamsValue<StreamValue<std::vector<db::Team>>> teams;
    FollowedTeamsValue<StoredTeamId> homeClubId;
    FollowedTeamsValue<StreamValue<std::vector<db::Player>>> players;
    // The workspace whose players are followed, empty when none are; followPlayers() compares
    // against it.
    std::optional<std::string> playersOf;
};

namespace {

// Runs `done` on the context's thread once the future finishes, whether with a result or an
// exception. The watcher is a child of the context and the connection is bound to it, so `done`
// doesn't run after the context is destroyed.
template <typename T>
QFuture<T> watchedOn(QObject* context, QFuture<T> future, std::function<void(const QFuture<T>&)> done) {
    auto* watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, context, [watcher, done] {
        done(watcher->future());
        // Deleted later because this runs inside the watcher's own signal.
        watcher->deleteLater();
    });
    // Set after connecting; a future that has already finished could otherwise report before
    // anyone listens.
    watcher->setFuture(future);
    return future;
}

// Turns the exception stored in a finished future into text for the user; an empty string means
// there was none. The wait returns at once for a finished future and is there to rethrow.
std::string errorTextOf(const AppLocalizations& l, const QFuture<void>& future) {
    try {
        QFuture<void> copy = future;
        copy.waitForFinished();
    } catch (...) {
        return CatalogLabels::actionError(l, std::current_exception());
    }
    return {};
}

/// The blank create: the team, then for a club the home club (and with it the active team); both
/// stored ids are read again.
QFuture<db::Team> createAndSelect(ProviderContainer& container, std::string kind, std::string name) {
    // The strings are taken by value because a coroutine's reference parameters may dangle after
    // its first suspension. The container is a reference and must outlive the whole run.
    const std::shared_ptr<TeamRepository> repository = container.read(teamRepositoryProvider);
    QFuture<db::Team> created = repository->create(kind, std::move(name));
    const db::Team team = co_await awaitFuture(std::move(created));
    if (kind == TeamRepository::kClubKind) {
        // Needs the id the create gave out, so it can't run alongside it. If it throws, the team
        // already exists but neither stored id is read again.
        QFuture<void> home = repository->setHomeClub(team.id);
        co_await awaitFuture(std::move(home));
        container.invalidate(homeClubIdProvider);
    }
    // Invalidated after the writes, so the next read finds the new ids. A team of another kind
    // refreshes only this one.
    container.invalidate(activeTeamIdProvider);
    co_return team;
}

/// A club picked at the team level in the workspace's sport (football without one), imported as a
/// team of the kind; a club becomes the home club and the active team.
QFuture<std::optional<db::Team>> importPickedClub(ProviderContainer& container,
                                                  import::SportsCatalogSheets& sheets, std::string kind,
                                                  import::ImportGateView view,
                                                  const AppLocalizations* texts) {
    const std::string sport = container.read(workspaceAccessProvider)->state().sportId();
    const std::optional<std::vector<import::SportsCatalogItem>> picked = co_await awaitFuture(sheets.show(
        container, view,
        import::SportsCatalogSheets::optionsFor(container, texts, import::SportsCatalogLevel::team,
                                                sport.empty() ? "football" : sport)));
    // Closing the picker, picking nothing or leaving the screen ends here, before anything is
    // written. The caller sees an empty optional, which is not an error.
    if (!picked || picked->empty() || !view.mounted()) {
        co_return std::nullopt;
    }
    const std::shared_ptr<import::SportsImportService> service =
        container.read(import::sportsImportServiceProvider);
    // Only the first picked item is used.
    const db::Team team = co_await awaitFuture(service->importTeam(picked->front(), kind));
    const std::shared_ptr<TeamRepository> repository = container.read(teamRepositoryProvider);
    if (kind == TeamRepository::kClubKind) {
        co_await awaitFuture(repository->setHomeClub(team.id));
        container.invalidate(homeClubIdProvider);
    }
    container.invalidate(activeTeamIdProvider);
    co_return team;
}

/// The team linked to a picked club when it has none, then players picked from its squad and
/// imported into it.
QFuture<std::optional<std::vector<db::Player>>> importPickedPlayers(ProviderContainer& container,
                                                                    import::SportsCatalogSheets& sheets,
                                                                    db::Team team,
                                                                    import::ImportGateView view,
                                                                    const AppLocalizations* texts) {
    const std::shared_ptr<import::SportsImportService> service =
        container.read(import::sportsImportServiceProvider);
    // A blank external id counts as missing, so a team with only spaces there is asked for its
    // club as well.
    if (!text::trimmedOrNone(team.externalId)) {
        const std::optional<std::vector<import::SportsCatalogItem>> club = co_await awaitFuture(
            sheets.show(container, view,
                        import::SportsCatalogSheets::optionsFor(
                            container, texts, import::SportsCatalogLevel::team, team.sportId)));
        // Checked again after each picker, because the screen may have closed while it was open.
        if (!club || club->empty() || !view.mounted()) {
            co_return std::nullopt;
        }
        // Reported before the link is written, so the busy state covers this step too.
        if (view.importStarted) {
            view.importStarted();
        }
        // The linked team replaces the local copy, and the player picker below reads its external
        // id and season. The link stays even when the player picker is then closed without a pick.
        team = co_await awaitFuture(service->linkTeam(club->front(), team.id));
    }
    import::SportsCatalogPickerState::Options options = import::SportsCatalogSheets::optionsFor(
        container, texts, import::SportsCatalogLevel::player, team.sportId);
    // Ties the picker to this club's squad; the season is added only when the team has one.
    options.teamExternalId = team.externalId;
    if (team.externalSeason) {
        options.teamExternalSeason = static_cast<int>(*team.externalSeason);
    }
    options.teamName = team.name;
    options.allowMultiple = true;
    const std::optional<std::vector<import::SportsCatalogItem>> players =
        co_await awaitFuture(sheets.show(container, view, std::move(options)));
    if (!players || players->empty() || !view.mounted()) {
        co_return std::nullopt;
    }
    // May be the second report in one run; setImporting() ignores a repeated value.
    if (view.importStarted) {
        view.importStarted();
    }
    co_return co_await awaitFuture(service->importPlayers(*players, team.id));
}

}  // namespace

// Connects the model's actions to the real repositories. The lambdas hold the container by
// reference and the sheets by pointer, so both must outlive the ports. Each call reads its
// repository anew and so gets the provider's current one.
TeamsLibraryModel::Ports TeamsLibraryModel::repositoryPorts(ProviderContainer& container,
                                                            import::SportsCatalogSheets* sheets,
                                                            std::function<void(const std::string&)> go) {
    Ports ports{
        .deleteTeam =
            [&container](std::string teamId) {
                return container.read(teamRepositoryProvider)->deleteTeam(std::move(teamId));
            },
        .alignToWorkspaceSport =
            [&container](db::Team team) {
                return container.read(teamRepositoryProvider)->alignToWorkspaceSport(std::move(team));
            },
        .createTeam = [&container](std::string kind,
                                   std::string name) { return createAndSelect(container, kind, name); },
        .cloudAvailable = [&container] { return OnlineFeatures::available(container); },
        .go = std::move(go),
    };
    // Without sheets the two import ports stay empty: catalogOffered() is then false and
    // importPlayers() returns at once.
    if (sheets != nullptr) {
        ports.importClub = [&container, sheets](std::string kind, import::ImportGateView view,
                                                const AppLocalizations* texts) {
            return importPickedClub(container, *sheets, std::move(kind), std::move(view), texts);
        };
        ports.importPlayers = [&container, sheets](db::Team team, import::ImportGateView view,
                                                   const AppLocalizations* texts) {
            return importPickedPlayers(container, *sheets, std::move(team), std::move(view), texts);
        };
    }
    return ports;
}

// Follows the three fixed sources first and builds the first snapshot last, as rebuild() reads the
// teams and home club values without a null check. The player source depends on the workspace and
// is followed from inside rebuild().
TeamsLibraryModel::TeamsLibraryModel(ProviderContainer& container, const LocalizationScope& texts,
                                     Ports ports, std::shared_ptr<const Clock> clock, QObject* parent)
    : QObject(parent)
    , _container(container)
    , _texts(texts)
    , _ports(std::move(ports))
    , _clock(std::move(clock))
    , _follows(std::make_unique<Follows>()) {
    const auto changed = [this] {
        rebuild();
    };
    _follows->access.follow(container, workspaceAccessProvider, changed);
    _follows->teams.follow(container, teamsProvider, changed);
    _follows->homeClubId.follow(container, homeClubIdProvider, changed);
    // Only an AppCatalog can switch language; other scopes keep their texts and need no
    // connection.
    if (const auto* catalog = dynamic_cast<const AppCatalog*>(&texts)) {
        // Every text is read from the catalog in use, so a language switch words them again at once.
        connect(catalog, &AppCatalog::stringsChanged, this, [this] {
            // The snapshot is reused, since a language switch changes the cards' texts but not
            // which teams are listed.
            _cards.setRows(TeamLibraryCardModel::rowsOf(_snapshot, this->texts(), _clock->now()));
            Q_EMIT this->changed();
            Q_EMIT queryChanged();
        });
    }
    // follow() doesn't report the values it starts with, so the first build is called here.
    rebuild();
}

TeamsLibraryModel::~TeamsLibraryModel() {
    *_alive = false;
}

// The base check for a workspace: most other methods read the workspace or its sport only after
// it, since the optional may be empty.
bool TeamsLibraryModel::hasWorkspace() const {
    return _follows->access.value && _follows->access.value->state().workspace().has_value();
}

bool TeamsLibraryModel::canWrite() const {
    return _follows->access.value && _follows->access.value->state().canWrite();
}

bool TeamsLibraryModel::showViewOnly() const {
    return _follows->access.value && _follows->access.value->state().showViewOnlyChrome();
}

// Keeps the player subscription on the current workspace. The same workspace returns early, which
// matters because each rebuild() comes through here and following again would restart the stream.
void TeamsLibraryModel::followPlayers() {
    const std::optional<std::string> workspaceId =
        hasWorkspace() ? std::optional(_follows->access.value->state().workspace()->id) : std::nullopt;
    if (workspaceId == _follows->playersOf) {
        return;
    }
    // Stored before following, so a rebuild set off meanwhile returns early above instead of
    // following twice.
    _follows->playersOf = workspaceId;
    if (!workspaceId) {
        // Drops the old workspace's players, so the rebuild in progress sees an empty list.
        _follows->players.stop();
        return;
    }
    _follows->players.follow(_container, roster::workspaceRostersProvider(*workspaceId),
                             [this] { rebuild(); });
}

// The one place where the snapshot is made. The players must follow the right workspace first,
// then the teams are settled, then the snapshot and cards are built, and changed() comes last so
// that QML reads one consistent state.
void TeamsLibraryModel::rebuild() {
    followPlayers();
    const auto& teams = _follows->teams.value->state();
    const std::optional<std::string> workspaceId =
        hasWorkspace() ? std::optional(_follows->access.value->state().workspace()->id) : std::nullopt;
    // A fresh stream (the repository is rebuilt on every sync) keeps the cards of the same
    // workspace until its first value; only the first load shows the progress.
    const bool reloading = teams.isLoading() && !teams.value && _teamsOf && _teamsOf == workspaceId;
    // On a switch from workspace a to b, `_teamsOf` is still a, so this is a first load: progress
    // shows and the list empties. A new stream for a is a reload and keeps its cards. The check
    // that `_teamsOf` is set keeps two empty ids from matching.
    _loading = teams.isLoading() && !teams.value && !reloading;
    if (!reloading) {
        _teams = workspaceId ? teams.value.value_or(std::vector<db::Team>{}) : std::vector<db::Team>{};
        // Remembered only with a real value; a load that has brought none can't later pass for a
        // reload.
        _teamsOf = teams.value ? workspaceId : std::nullopt;
    }
    // An error without a workspace is not shown.
    _loadError = workspaceId && teams.hasError()
                     ? QString::fromStdString(CatalogLabels::uiError(texts(), teams.error))
                     : QString();
    // Missing players, still loading or not followed, count as none.
    _players = _follows->players.value
                   ? _follows->players.value->state().value.value_or(std::vector<db::Player>{})
                   : std::vector<db::Player>{};
    // The value is an optional inside an optional: not loaded yet, or loaded with no home club.
    // Both become empty here.
    const std::optional<std::string> homeClubId =
        _follows->homeClubId.value->state().value.value_or(std::nullopt);
    const std::string sport =
        hasWorkspace() ? _follows->access.value->state().sportId() : std::string("football");
    // Built from the effective query, so the snapshot fits the layout on screen. An empty sport
    // falls back to football.
    _snapshot =
        TeamLibrary::build(homeClubId, _players, effectiveQuery(), _teams, sport.empty() ? "football" : sport);
    _cards.setRows(TeamLibraryCardModel::rowsOf(_snapshot, texts(), _clock->now()));
    // Aligning writes teams, so it is left out for users who can only view.
    if (canWrite()) {
        alignStaleFormations(_teams, sport.empty() ? "football" : sport);
    }
    Q_EMIT changed();
}

void TeamsLibraryModel::alignStaleFormations(const std::vector<db::Team>& teams, const std::string& sportId) {
    if (sportId == "football" || !_ports.alignToWorkspaceSport) {
        return;
    }
    for (const db::Team& team : teams) {
        // Each team is handed over once, whatever comes of it.
        if (_alignedTeamIds.insert(team.id).second) {
            _alignQueue.push_back(team);
        }
    }
    alignNextTeam();
}

void TeamsLibraryModel::alignNextTeam() {
    if (_aligning || _alignQueue.empty()) {
        return;
    }
    // One write at a time; a failure is not retried and not shown.
    _aligning = true;
    db::Team team = std::move(_alignQueue.front());
    _alignQueue.pop_front();
    // The result is not read, so success and failure alike free the slot and start the next team.
    watchedOn<bool>(this, _ports.alignToWorkspaceSport(std::move(team)), [this](const QFuture<bool>&) {
        _aligning = false;
        alignNextTeam();
    });
}

// Works out the layout on each call and leaves `_query` as stored. Landscape counts as phone-like
// as well, though its own rule comes first in effectiveLayout().
TeamLibraryQuery TeamsLibraryModel::effectiveQuery() const {
    TeamLibraryQuery effective = _query;
    effective.layout =
        TeamsLibraryLayout::effectiveLayout(_query, _layoutChosen, _phone || _landscape, _landscape);
    return effective;
}

QString TeamsLibraryModel::layout() const {
    return effectiveQuery().layout == TeamLibraryLayout::grid ? QStringLiteral("grid") : QStringLiteral("list");
}

// The common way in for query changes that may carry a layout. Callers start from
// effectiveQuery(), so a layout they didn't touch equals the effective one and is no choice.
void TeamsLibraryModel::applyQuery(const TeamLibraryQuery& next) {
    // A pick of the layout already stored still changes what shows: the choice beats the default.
    const bool chosen = TeamsLibraryLayout::layoutChosenAfter(_layoutChosen, effectiveQuery().layout, next);
    // On a phone with a stored grid the list shows; picking grid leaves the query equal but turns
    // `chosen` true, so it must go on. Only when both are unchanged is there nothing to do.
    if (next == _query && chosen == _layoutChosen) {
        return;
    }
    // Both fields are set before the signal and the rebuild, which read them through
    // effectiveQuery().
    _layoutChosen = chosen;
    _query = next;
    Q_EMIT queryChanged();
    rebuild();
}

// Works on the stored query rather than the effective one, so typing changes neither the stored
// layout nor the layout choice.
void TeamsLibraryModel::setSearch(const QString& search) {
    TeamLibraryQuery next = _query;
    next.search = search.toStdString();
    if (next == _query) {
        return;
    }
    _query = next;
    Q_EMIT queryChanged();
    rebuild();
}

void TeamsLibraryModel::setTab(int tab) {
    // Clamped before the cast, so 5 becomes 2 and -1 becomes 0; the setters below do the same with
    // their own upper bound.
    applyQuery(effectiveQuery().copyWith({.tab = static_cast<TeamLibraryTab>(std::clamp(tab, 0, 2))}));
}

void TeamsLibraryModel::setSort(int sort) {
    applyQuery(effectiveQuery().copyWith({.sort = static_cast<TeamLibrarySort>(std::clamp(sort, 0, 2))}));
}

void TeamsLibraryModel::setOwnOnly(bool ownOnly) {
    applyQuery(effectiveQuery().copyWith({.ownOnly = ownOnly}));
}

void TeamsLibraryModel::setSquadSize(int value) {
    applyQuery(effectiveQuery().copyWith({.squadSize = static_cast<TeamLibrarySquadSize>(std::clamp(value, 0, 3))}));
}

void TeamsLibraryModel::setCoverage(int value) {
    applyQuery(
        effectiveQuery().copyWith({.coverage = static_cast<TeamLibraryCoverageFilter>(std::clamp(value, 0, 2))}));
}

void TeamsLibraryModel::setOnboarding(int value) {
    applyQuery(
        effectiveQuery().copyWith({.onboarding = static_cast<TeamLibraryOnboardingFilter>(std::clamp(value, 0, 2))}));
}

QString TeamsLibraryModel::kindBreakdown() const {
    return QString::fromStdString(
        CatalogLabels::teamKindBreakdown(texts(), _snapshot.stats.clubs, _snapshot.stats.opponents));
}

QString TeamsLibraryModel::squadChip() const {
    return QString::fromStdString(TeamLibraryFilterLabels::squadChip(texts(), _query.squadSize));
}

QString TeamsLibraryModel::coverageChip() const {
    return QString::fromStdString(TeamLibraryFilterLabels::coverageChip(texts(), _query.coverage));
}

QString TeamsLibraryModel::onboardingChip() const {
    return QString::fromStdString(TeamLibraryFilterLabels::onboardingChip(texts(), _query.onboarding));
}

QString TeamsLibraryModel::sortLabel() const {
    return QString::fromStdString(TeamLibraryFilterLabels::sort(texts(), _query.sort));
}

// The positions here are the indexes removeChip() takes.
QStringList TeamsLibraryModel::activeChips() const {
    QStringList labels;
    for (const TeamLibraryFilterLabels::ActiveChip& chip :
         TeamLibraryFilterLabels::activeChips(texts(), _query)) {
        labels.push_back(QString::fromStdString(chip.label));
    }
    return labels;
}

void TeamsLibraryModel::removeChip(int index) {
    // Built from the effective query while the labels come from the stored one. The two differ
    // only in layout, which makes no chip, so the positions agree.
    const auto chips = TeamLibraryFilterLabels::activeChips(texts(), effectiveQuery());
    // An index from a list that has since become shorter is ignored.
    if (index < 0 || index >= static_cast<int>(chips.size())) {
        return;
    }
    applyQuery(chips[static_cast<std::size_t>(index)].without);
}

// The sheet has no parent and is given to the QML engine, whose garbage collector deletes it. It
// may outlive this model, so it holds the model through a QPointer.
TeamLibraryFilterSheetModel* TeamsLibraryModel::openFilterSheet() {
    auto* sheet = new TeamLibraryFilterSheetModel(this, texts());
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::JavaScriptOwnership);
    return sheet;
}

void TeamsLibraryModel::chooseLayout(const QString& layout) {
    // Any text other than "list" means grid.
    applyQuery(effectiveQuery().copyWith(
        {.layout = layout == QLatin1String("list") ? TeamLibraryLayout::list : TeamLibraryLayout::grid}));
}

void TeamsLibraryModel::clearFilters() {
    applyQuery(effectiveQuery().withoutFilters());
}

// Sets the default query directly instead of through applyQuery(), so `_layoutChosen` keeps its
// value.
void TeamsLibraryModel::resetQuery() {
    if (_query == TeamLibraryQuery{}) {
        return;
    }
    _query = TeamLibraryQuery{};
    Q_EMIT queryChanged();
    rebuild();
}

void TeamsLibraryModel::setNarrow(bool narrow) {
    if (narrow == _narrow) {
        return;
    }
    _narrow = narrow;
    // Narrowness affects only the column count, not the query or the snapshot, so no rebuild is
    // needed.
    Q_EMIT layoutFlagsChanged();
}

void TeamsLibraryModel::setPhone(bool phone) {
    if (phone == _phone) {
        return;
    }
    _phone = phone;
    Q_EMIT layoutFlagsChanged();
    // The flag feeds the effective layout, so the query's readers are told and the snapshot is
    // built again, although `_query` itself is the same.
    Q_EMIT queryChanged();
    rebuild();
}

void TeamsLibraryModel::setLandscape(bool landscape) {
    if (landscape == _landscape) {
        return;
    }
    _landscape = landscape;
    Q_EMIT layoutFlagsChanged();
    Q_EMIT queryChanged();
    rebuild();
}

int TeamsLibraryModel::gridColumns(double innerWidth) const {
    return TeamsLibraryLayout::gridColumns(_narrow, innerWidth);
}

// Runs a full build for a query that isn't applied and keeps only its size. It uses the same
// teams, players and home club as rebuild(), so the filter sheet's count matches what applying
// would list; the shown snapshot stays untouched.
std::int64_t TeamsLibraryModel::resultCountOf(const TeamLibraryQuery& query) const {
    if (!hasWorkspace()) {
        return 0;
    }
    const std::optional<std::string> homeClubId =
        _follows->homeClubId.value->state().value.value_or(std::nullopt);
    const std::string sport = _follows->access.value->state().sportId();
    return static_cast<std::int64_t>(
        TeamLibrary::build(homeClubId, _players, query, _teams, sport.empty() ? "football" : sport)
            .items.size());
}

QString TeamsLibraryModel::resultLabel() const {
    return QString::fromStdString(texts().teamsCount(static_cast<std::int64_t>(_snapshot.items.size())));
}

int TeamsLibraryModel::tabCount(TeamLibraryTab tab) const {
    // A tab absent from the map counts as 0.
    const auto found = _snapshot.tabCounts.find(tab);
    return found == _snapshot.tabCounts.end() ? 0 : static_cast<int>(found->second);
}

QString TeamsLibraryModel::bannerText() const {
    const std::optional<TeamLibraryItem>& item = _snapshot.spotlight;
    // No spotlight team, or one without gaps, gives an empty text. The check also guards the
    // front() below; only the first gap is named.
    if (!item || item->gaps.empty()) {
        return {};
    }
    return QString::fromStdString(
        CatalogLabels::teamCoverageBanner(texts(), item->team->name, item->gaps.front().id, item->sportId));
}

QString TeamsLibraryModel::bannerHeadline() const {
    const std::optional<TeamLibraryItem>& item = _snapshot.spotlight;
    if (!item || item->gaps.empty()) {
        return {};
    }
    return QString::fromStdString(
        CatalogLabels::teamCoverageHeadline(texts(), item->gaps.front().id, item->sportId));
}

QString TeamsLibraryModel::bannerTeamId() const {
    return _snapshot.spotlight ? QString::fromStdString(_snapshot.spotlight->team->id) : QString();
}

// Ends in deleted() or failed(). The card goes when the followed teams change, not here.
void TeamsLibraryModel::deleteTeam(const QString& teamId) {
    if (!_ports.deleteTeam) {
        return;
    }
    const std::weak_ptr<bool> alive = _alive;
    watchedOn<void>(this, _ports.deleteTeam(teamId.toStdString()),
                    [this, alive, teamId](const QFuture<void>& done) {
                        // The flag turns false at the start of the destructor, so a late callback
                        // stops before touching members.
                        if (auto still = alive.lock(); !still || !*still) {
                            return;
                        }
                        const std::string error = errorTextOf(texts(), done);
                        if (error.empty()) {
                            Q_EMIT deleted(teamId);
                        } else {
                            Q_EMIT failed(QString::fromStdString(error));
                        }
                    });
}

bool TeamsLibraryModel::hasClub() const {
    return std::any_of(_teams.begin(), _teams.end(),
                       [](const db::Team& team) { return team.kind == "club"; });
}

// Needs the import port, an available cloud and a sport the catalog covers. Without a workspace,
// football is checked.
bool TeamsLibraryModel::catalogOffered() const {
    const std::string sport = hasWorkspace() ? _follows->access.value->state().sportId() : std::string();
    return _ports.importClub && _ports.cloudAvailable && _ports.cloudAvailable() &&
           import::SportsCatalog::isAllowedSport(sport.empty() ? "football" : sport);
}

// Three cases in order: the catalog can be used, online but without a catalog for this setup, and
// offline, whose hint includes the online-required message.
QString TeamsLibraryModel::createHint() const {
    const AppLocalizations& l = texts();
    if (catalogOffered()) {
        return QString::fromStdString(std::string(l.teamsCreateHintImport()));
    }
    if (_ports.cloudAvailable && _ports.cloudAvailable()) {
        return QString::fromStdString(std::string(l.teamsCreateHintNoCatalog()));
    }
    return QString::fromStdString(l.teamsCreateHintOffline(std::string(l.onlineRequiredMessage())));
}

void TeamsLibraryModel::createTeam(const QString& kind, const QString& name) {
    // A name of spaces only trims to nothing and creates no team; " Reds " is stored as "Reds".
    const std::string trimmed = text::trim(name.toStdString());
    if (trimmed.empty() || !_ports.createTeam) {
        return;
    }
    const std::weak_ptr<bool> alive = _alive;
    QFuture<db::Team> created = _ports.createTeam(kind.toStdString(), trimmed);
    watchedOn<db::Team>(this, created, [this, alive](const QFuture<db::Team>& done) {
        if (auto still = alive.lock(); !still || !*still) {
            return;
        }
        try {
            QFuture<db::Team> copy = done;
            // result() rethrows an exception kept in the future, so a failed create lands in the
            // catch and becomes failed().
            Q_EMIT this->created(QString::fromStdString(copy.result().id));
        } catch (...) {
            Q_EMIT failed(QString::fromStdString(CatalogLabels::actionError(texts(), std::current_exception())));
        }
    });
}

import::ImportGateView TeamsLibraryModel::gateView(){import::ImportGateView view;
// The view is handed to a running import that may outlive this model. It therefore holds a weak
// pointer to the flag, and a destroyed model answers as not mounted.
view.mounted = [alive = std::weak_ptr<bool>(_alive)] {
    const auto still = alive.lock();
    return still && *still;
};
// The message callbacks use a QPointer for the same reason: once the model is gone they do
// nothing.
QPointer<TeamsLibraryModel> self(this);
view.showSnackbar = [self](const std::string& text) {
    if (self) {
        Q_EMIT self->notice(QString::fromStdString(text));
    }
};
// Passes on the key unworded, through a signal of its own, unlike the finished text above.
view.showCatalogSnackbar = [self](const std::string& key) {
    if (self) {
        Q_EMIT self->noticeKey(QString::fromStdString(key));
    }
};
view.replaceLocation = _ports.go;
return view;
}  // namespace corvane::teams

void TeamsLibraryModel::createFromCatalog(const QString& kind) {
    // Asked again on the call, since the connection or the sport may have changed after the button
    // was drawn.
    if (!catalogOffered()) {
        return;
    }
    const std::weak_ptr<bool> alive = _alive;
    // The texts go along as a pointer used across the whole import, so they must outlive it.
    QFuture<std::optional<db::Team>> created = _ports.importClub(kind.toStdString(), gateView(), &texts());
    watchedOn<std::optional<db::Team>>(
        this, created, [this, alive](const QFuture<std::optional<db::Team>>& done) {
            if (auto still = alive.lock(); !still || !*still) {
                return;
            }
            try {
                QFuture<std::optional<db::Team>> copy = done;
                // An empty optional means the user backed out: neither created() nor failed() is
                // emitted.
                if (const std::optional<db::Team> team = copy.result()) {
                    Q_EMIT this->created(QString::fromStdString(team->id));
                }
            } catch (...) {
                Q_EMIT failed(
                    QString::fromStdString(CatalogLabels::actionError(texts(), std::current_exception())));
            }
        });
}

// Emits only on a real change, which lets importers report their start more than once.
void TeamsLibraryModel::setImporting(bool importing) {
    if (importing == _importing) {
        return;
    }
    _importing = importing;
    Q_EMIT importingChanged();
}

void TeamsLibraryModel::importPlayers() {
    if (!_ports.importPlayers || _importing) {
        return;
    }
    // An unset cloud port doesn't block the import; only one that answers no does. The message key
    // then depends on the session's state.
    if (_ports.cloudAvailable && !_ports.cloudAvailable()) {
        const SessionState session = _container.read(sessionProvider)->state();
        Q_EMIT noticeKey(QString::fromStdString(OnlineFeatureRules::unavailableMessageKey(session)));
        return;
    }
    // The home club (a stored id only when it names a club), else the first club, else the first team.
    const std::optional<std::string> homeClubId =
        _follows->homeClubId.value->state().value.value_or(std::nullopt);
    const db::Team* chosen = TeamSelection::homeClub(_teams, homeClubId);
    // `chosen` points into `_teams`, which the next rebuild may replace, so it is used only within
    // this call.
    if (chosen == nullptr && !_teams.empty()) {
        chosen = &_teams.front();
    }
    if (chosen == nullptr) {
        Q_EMIT notice(QString::fromStdString(std::string(texts().teamsAddBeforeImport())));
        return;
    }
    const std::weak_ptr<bool> alive = _alive;
    using Imported = std::optional<std::vector<db::Player>>;
    import::ImportGateView view = gateView();
    // The busy flag goes up when the import reports its start, not when the picker opens, so
    // browsing the catalog doesn't show as importing.
    view.importStarted = [self = QPointer<TeamsLibraryModel>(this)] {
        if (self) {
            self->setImporting(true);
        }
    };
    QFuture<Imported> imported = _ports.importPlayers(*chosen, std::move(view), &texts());
    watchedOn<Imported>(this, imported, [this, alive](const QFuture<Imported>& done) {
        if (auto still = alive.lock(); !still || !*still) {
            return;
        }
        // Cleared before the result is read, so success, backing out and failure all end the busy
        // state.
        setImporting(false);
        try {
            QFuture<Imported> copy = done;
            // One player is named in the notice, three are given as a count; an empty optional
            // shows nothing.
            if (const Imported players = copy.result()) {
                const AppLocalizations& l = texts();
                Q_EMIT notice(QString::fromStdString(
                    players->size() == 1 ? l.teamsAddedPlayer(players->front().displayName)
                                         : l.teamsAddedPlayers(static_cast<std::int64_t>(players->size()))));
            }
        } catch (...) {
            Q_EMIT failed(QString::fromStdString(CatalogLabels::actionError(texts(), std::current_exception())));
        }
    });
}

}  // namespace corvane::teams

#include "moc_teams_library_model.cpp"
