/*
 * Turns the workspace's matches, the matches shared with the user, teams, prep counts and access
 * rights into card lists and filter state for QML. Provider changes and query changes both end in
 * `rebuild`, which reads all providers again, builds one snapshot and replaces the cards; the
 * getters mostly read that snapshot. User actions go out through the `Ports` callbacks, and their
 * results come back as notices, signals or provider updates. The `_alive` flag lets callbacks that
 * may outlast the model find out whether it still exists.
 */
#include "features/matches/presentation/matches_library_model.h"

#include <QMetaMethod>
#include <QQmlEngine>
#include <QTimer>
#include <ctime>

#include "core/async/future_failure.h"
#include "core/text/utf16.h"
#include "features/authentication/data/online_features.h"
#include "features/import/data/sports_import_service.h"
#include "features/matches/data/match_providers.h"
#include "features/matches/presentation/match_library_card_rules.h"
#include "features/sharing/data/inbox_access.h"
#include "features/sharing/data/shared_sport_workspace.h"
#include "features/sharing/data/sharing_providers.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/domain/kit_palette.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/presentation/image_source/team_image_source.h"
#include "features/workspaces/data/workspace_providers.h"
#include "features/workspaces/presentation/workspace_controls.h"
#include "shared/l10n/labels/catalog_labels.h"

namespace corvane::matches {

namespace matches_library_detail {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Optional text fields are stored as absent rather than blank: "  Cup " becomes "Cup", and "   "
// becomes no value.
std::optional<std::string> trimmedOrNone(const QString& text) {
    std::string trimmed = text::trim(text.toStdString());
    return trimmed.empty() ? std::nullopt : std::optional(std::move(trimmed));
}

// Drops the stored match so that one `runAction` can take any write. The continuation takes a
// value, not a future, so on failure it is skipped and the exception passes on to the returned
// future.
QFuture<void> discarded(QFuture<db::Matche> future) {
    return future.then(QtFuture::Launch::Sync, [](const db::Matche&) {});
}

}  // namespace matches_library_detail

using namespace matches_library_detail;

// Cards.

int MatchLibraryCardList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(_cards.size());
}

QVariant MatchLibraryCardList::data(const QModelIndex& index, int role) const {
    // A stale or foreign index yields an empty variant instead of reading past the cards.
    if (!index.isValid() || index.row() < 0 || index.row() >= rowCount()) {
        return {};
    }
    const Card& card = _cards[static_cast<std::size_t>(index.row())];
    switch (role) {
        case matchIdRole:
            return card.matchId;
        case titleRole:
            return card.title;
        case homeCodeRole:
            return card.homeCode;
        case awayCodeRole:
            return card.awayCode;
        case homeNameRole:
            return card.homeName;
        case awayNameRole:
            return card.awayName;
        case kindLabelRole:
            return card.kindLabel;
        case kickoffLabelRole:
            return card.kickoffLabel;
        case venueRole:
            return card.venue;
        case competitionRole:
            return card.competition;
        case statusKeyRole:
            return card.statusKey;
        case statusLabelRole:
            return card.statusLabel;
        case progressTextRole:
            return card.progressText;
        case readyFractionRole:
            return card.readyFraction;
        case showsProgressRole:
            return card.showsProgress;
        case tacticsTextRole:
            return card.tacticsText;
        case lineupsTextRole:
            return card.lineupsText;
        case notesTextRole:
            return card.notesText;
        case editedTextRole:
            return card.editedText;
        case featuredRole:
            return card.featured;
        case archivedRole:
            return card.archived;
        case menuEntriesRole:
            return card.menuEntries;
        case sharedRole:
            return card.shared;
        case sharedByNameRole:
            return card.sharedByName;
        case sharedByNicknameRole:
            return card.sharedByNickname;
        case homeLogoRole:
            return card.homeLogo;
        case awayLogoRole:
            return card.awayLogo;
        case homeKitColorRole:
            return card.homeKitColor;
        case awayKitColorRole:
            return card.awayKitColor;
        case hasHomeRole:
            return card.hasHome;
        case hasAwayRole:
            return card.hasAway;
        default:
            return {};
    }
}

QHash<int, QByteArray> MatchLibraryCardList::roleNames() const {
    return {{matchIdRole, "matchId"},
            {titleRole, "title"},
            {homeCodeRole, "homeCode"},
            {awayCodeRole, "awayCode"},
            {homeNameRole, "homeName"},
            {awayNameRole, "awayName"},
            {kindLabelRole, "kindLabel"},
            {kickoffLabelRole, "kickoffLabel"},
            {venueRole, "venue"},
            {competitionRole, "competition"},
            {statusKeyRole, "statusKey"},
            {statusLabelRole, "statusLabel"},
            {progressTextRole, "progressText"},
            {readyFractionRole, "readyFraction"},
            {showsProgressRole, "showsProgress"},
            {tacticsTextRole, "tacticsText"},
            {lineupsTextRole, "lineupsText"},
            {notesTextRole, "notesText"},
            {editedTextRole, "editedText"},
            {featuredRole, "featured"},
            {archivedRole, "archived"},
            {menuEntriesRole, "menuEntries"},
            {sharedRole, "shared"},
            {sharedByNameRole, "sharedByName"},
            {sharedByNicknameRole, "sharedByNickname"},
            {homeLogoRole, "homeLogo"},
            {awayLogoRole, "awayLogo"},
            {homeKitColorRole, "homeKitColor"},
            {awayKitColorRole, "awayKitColor"},
            {hasHomeRole, "hasHome"},
            {hasAwayRole, "hasAway"}};
}

void MatchLibraryCardList::replace(std::vector<Card> cards) {
    // Rebuilds are frequent and often change no card, so an equal list leaves the views alone.
    // Otherwise `matchId` is the key that identifies a row between the old and the new list.
    if (cards == _cards) {
        return;
    }
    applyRows(_cards, std::move(cards), [](const Card& card) { return card.matchId; });
}

// The model.

MatchesLibraryModel::MatchesLibraryModel(ProviderContainer& container, const LocalizationScope& texts,
                                         Ports ports, std::shared_ptr<const Clock> clock, QObject* parent,
                                         std::shared_ptr<MatchLibraryMemory> memory)
    : QObject(parent)
    , _container(container)
    , _texts(texts)
    , _ports(std::move(ports))
    , _clock(std::move(clock))
    , _memory(std::move(memory)) {
    // The memory carries the query and the layout choice from one model to the next, but only
    // within a workspace. If it belongs to another workspace it is wiped whole, kept scroll
    // position included, since team ids and filters from there would not fit.
    if (_memory) {
        const auto activeWorkspace = [this] { return _container.read(activeWorkspaceIdProvider)->state(); };
        if (_memory->workspaceId == activeWorkspace()) {
            _query = _memory->query;
            _layoutChosen = _memory->layoutChosen;
        } else {
            *_memory = MatchLibraryMemory{};
        }
        // Saving hangs on `queryChanged`, so code that changes `_query` or `_layoutChosen` must
        // set both before emitting it, or the memory keeps old values.
        connect(this, &MatchesLibraryModel::queryChanged, this, [this, activeWorkspace] {
            _memory->workspaceId = activeWorkspace();
            _memory->query = _query;
            _memory->layoutChosen = _layoutChosen;
        });
    }
    const auto refollow = [this, weak = std::weak_ptr<bool>(_alive)](const auto&) {
        // A rebuilt provider is followed anew once the rebuild has finished.
        QTimer::singleShot(0, this, [this, weak] {
            if (auto alive = weak.lock(); alive && *alive) {
                follow();
            }
        });
    };
    // These listeners notice a provider being rebuilt and are registered once; those in
    // `_listening` follow the state of the present instance and are renewed by `follow`. A
    // provider that `rebuild` reads needs an entry in both lists, or some of its changes go
    // unnoticed.
    _held.push_back(_container.listen<StreamValue<std::vector<db::Matche>>>(matchesProvider, refollow));
    _held.push_back(_container.listen<StreamValue<MatchPrepCountMap>>(matchLibraryCountsProvider, refollow));
    _held.push_back(_container.listen<StreamValue<std::vector<db::Team>>>(teams::teamsProvider, refollow));
    _held.push_back(_container.listen<teams::ResolvedTeam>(teams::homeClubProvider, refollow));
    _held.push_back(_container.listen<WorkspaceAccessNotifier>(workspaceAccessProvider, refollow));
    _held.push_back(
        _container.listen<StreamValue<std::vector<db::Matche>>>(sharing::sharedMatchesProvider, refollow));
    _held.push_back(_container.listen<sharing::StreamValue<std::vector<sharing::SharedContent>>>(
        sharing::sharedMatchInboxProvider, refollow));
    _held.push_back(_container.listen<sharing::StreamValue<std::vector<db::Team>>>(
        sharing::inboxMatchTeamsProvider, refollow));
    // Fills the model before the constructor returns, so QML finds cards and state at its first
    // read.
    follow();
}

MatchesLibraryModel::~MatchesLibraryModel() {
    *_alive = false;
    // Someone may still be waiting for the workspace question, so it is answered with false. The
    // flag goes down first because answering can run continuations at once, and those must already
    // see the model as gone.
    answerSportWorkspace(false);
}

// Builds the ports for normal use. The lambdas keep a plain pointer to the container, which must
// outlive them, and they look the repository or service up at call time, so a provider rebuilt in
// between is picked up.
MatchesLibraryModel::Ports MatchesLibraryModel::repositoryPorts(ProviderContainer& container,
                                                                std::function<void(std::string)> go) {
    ProviderContainer* c = &container;
    // `go` is moved into its own port further down, before the `openShared` lambda is made, so
    // that lambda needs this separate copy.
    const std::function<void(std::string)> goShared = go;
    return Ports{
        .updateStatus =
            [c](std::string id, std::string status) {
                return c->read(matchRepositoryProvider)->updateStatus(std::move(id), std::move(status));
            },
        .archive = [c](std::string id) { return c->read(matchRepositoryProvider)->archive(std::move(id)); },
        .restore = [c](std::string id) { return c->read(matchRepositoryProvider)->restore(std::move(id)); },
        .deleteMatch =
            [c](std::string id) { return c->read(matchRepositoryProvider)->deleteMatch(std::move(id)); },
        .create =
            [c](MatchRepository::NewMatch match) {
                return c->read(matchRepositoryProvider)->create(std::move(match));
            },
        .go = std::move(go),
        .upcomingFixtures =
            [c](db::Team homeClub) {
                return c->read(import::sportsImportServiceProvider)->upcomingFixturesFor(std::move(homeClub));
            },
        .importFixture =
            [c](import::SportsFixtureItem fixture) {
                return c->read(import::sportsImportServiceProvider)->importFixture(std::move(fixture));
            },
        .removeAccess =
            [c](std::string id) {
                return sharing::removeInboxAccess(*c, std::move(id), sharing::ContentEntityType::match);
            },
        .openShared =
            [c, goShared](std::string id, std::function<bool()> mounted,
                          std::function<QFuture<bool>(std::string)> askForWorkspace) {
                const std::string sportId = c->read(matchSportIdProvider(id))->state();
                sharing::SharedLocationView view{
                    .mounted = std::move(mounted),
                    .go = [goShared](const std::string& location) { goShared(location); },
                    .askForWorkspace =
                        [ask = std::move(askForWorkspace)](sharing::ContentEntityType,
                                                           const std::string& sport) {
                            // Without a callback to ask, the answer is a finished future holding
                            // false, as if the user had declined.
                            return ask ? ask(sport) : QtFuture::makeReadyFuture(false);
                        }};
                logFailure(
                    sharing::openSharedSportLocation(*c, std::move(view), sharing::ContentEntityType::match,
                                                     "/matches/" + id, sportId),
                    "Opening a shared match");
            },
        .refreshInbox =
            [c] {
                // Started and left, errors ignored: the results arrive through the share streams.
                try {
                    // Both pulls share one `try`: if the first provider read throws, the second
                    // pull is not started either.
                    logFailure(c->read(sharing::shareRepositoryProvider)->pullMine(), "Pulling the shares");
                    logFailure(c->read(sharing::contentNotificationRepositoryProvider)->pullInbox(),
                               "Pulling the notifications");
                } catch (const std::exception&) {
                    // No sharing services (no backend configured): nothing to pull.
                }
            },
        .onlineRefusal = [c]() -> std::optional<std::string> {
            std::optional<std::string> reason;
            // The refusal arrives through the callback while the call runs. If it was not called,
            // `reason` stays empty, which means that online features may be used.
            OnlineFeatures::ensureAvailable(*c, true, [&](const std::string& key) { reason = key; });
            return reason;
        },
    };
}

void MatchesLibraryModel::follow() {
    // Subscriptions to the former provider instances go first, so a replaced instance can no
    // longer trigger a rebuild.
    _listening.clear();
    const auto update = [this](const auto&) {
        rebuild();
    };
    _listening.push_back(_container.read(matchesProvider)->listen(update));
    _listening.push_back(_container.read(matchLibraryCountsProvider)->listen(update));
    _listening.push_back(_container.read(teams::teamsProvider)->listen(update));
    _listening.push_back(_container.read(teams::homeClubProvider)->listen(update));
    _listening.push_back(_container.read(workspaceAccessProvider)->listen(update));
    _listening.push_back(_container.read(sharing::sharedMatchesProvider)->listen(update));
    _listening.push_back(_container.read(sharing::sharedMatchInboxProvider)->listen(update));
    _listening.push_back(_container.read(sharing::inboxMatchTeamsProvider)->listen(update));
    // The newly followed instances may already hold other states than the last ones read, and
    // listening alone would not show that.
    rebuild();
}

bool MatchesLibraryModel::canWrite() const {
    return _container.read(workspaceAccessProvider)->state().canWrite();
}

bool MatchesLibraryModel::showViewOnly() const {
    return _container.read(workspaceAccessProvider)->state().showViewOnlyChrome();
}

// Replaces only the layout, with the one actually shown. `_query` keeps what the user asked for,
// while `_snapshot.query` holds this version; `applyQuery` depends on the two being able to
// differ.
MatchLibraryQuery MatchesLibraryModel::effectiveQuery(MatchLibraryQuery query) const {
    query.layout =
        MatchLibraryCardRules::effectiveLayout(query, _layoutChosen, _compactPhone, _phoneLandscape);
    return query;
}

// Recomputes everything shown from the current provider states. The order matters: teams come
// before crests, and crests, sharers and the snapshot come before the cards, because `cardOf` and
// `isShared` read them. `changed` comes last, when all members agree with each other.
void MatchesLibraryModel::rebuild() {
    const auto& matches = _container.read(matchesProvider)->state();
    _loading = matches.isLoading();
    _loadError.clear();
    if (matches.hasError()) {
        _loadError = errorText(matches.error);
    }
    // While loading or after an error there may be no value; an empty list stands in, and
    // `_loading` and `_loadError` tell the cases apart.
    _matches = matches.value.value_or(std::vector<db::Matche>{});
    _counts = _container.read(matchLibraryCountsProvider)->state().value.value_or(MatchPrepCountMap{});
    _teams = _container.read(teams::teamsProvider)->state().value.value_or(std::vector<db::Team>{});
    // Two team lists are kept: `_teams` holds the teams from `teamsProvider`, offered when
    // creating a match, while `_libraryTeams` adds the teams of shared matches so that their cards
    // can show names and crests.
    _libraryTeams = MatchLibrary::mergeTeams(
        _teams, _container.read(sharing::inboxMatchTeamsProvider)->state().value_or(std::vector<db::Team>{}));
    _homeClub = _container.read(teams::homeClubProvider)->state();
    resolveCrests();
    const auto& shared = _container.read(sharing::sharedMatchesProvider)->state();
    _sharedLoading = shared.isLoading();
    _sharedError = shared.hasError() ? errorText(shared.error) : QString();
    _sharedMatches = shared.value.value_or(std::vector<db::Matche>{});
    _sharers.clear();
    for (const sharing::SharedContent& entry : _container.read(sharing::sharedMatchInboxProvider)
                                                   ->state()
                                                   .value_or(std::vector<sharing::SharedContent>{})) {
        // An entry without a profile still gets a record, with empty names, because `isShared`
        // tests only whether the id is present.
        _sharers[entry.entityId] =
            entry.profile ? std::pair(entry.profile->nickname, entry.profile->displayName.value_or(""))
                          : std::pair(std::string(), std::string());
    }
    _snapshot = MatchLibrary::build(_counts, scopedMatches(_query.scope), _clock->now(),
                                    effectiveQuery(_query), _libraryTeams);

    const bool editable = canWrite();
    std::vector<MatchLibraryCardList::Card> cards;
    cards.reserve(_snapshot.items.size());
    for (const MatchLibraryItem& item : _snapshot.items) {
        const bool sharedCard = isShared(item.match.id);
        // A shared card is not editable even when the user may write in the workspace.
        cards.push_back(cardOf(item, editable && !sharedCard, sharedCard));
    }

    // The shared pane: every shared match as a list card, without prep counts or tasks.
    std::vector<MatchLibraryCardList::Card> pane;
    for (const db::Matche& match : _sharedMatches) {
        // Both teams start out absent and stay so when their ids are not in `_libraryTeams`; the
        // card then uses the fallback names.
        MatchLibraryItem item{.match = match, .home = std::nullopt, .away = std::nullopt};
        for (const db::Team& team : _libraryTeams) {
            if (team.id == match.homeTeamId) {
                item.home = team;
            }
            if (team.id == match.awayTeamId) {
                item.away = team;
            }
        }
        // The draft status also keeps the progress display off, since `cardOf` shows it only for
        // matches in preparation or ready.
        item.status = MatchLibraryStatus::draft;
        item.readyTasks = 0;
        MatchLibraryCardList::Card card = cardOf(item, false, true);
        // `cardOf` compares with the library's featured match, which has no meaning in this pane.
        card.featured = false;
        pane.push_back(std::move(card));
    }
    // Both lists are replaced before `changed` goes out, because `emptyState` looks at the shared
    // cards.
    _sharedCards.replace(std::move(pane));
    _cards.replace(std::move(cards));
    Q_EMIT changed();
}

// Works in two passes: the first collects the distinct teams and their image paths, the second
// stores the results. The pointers in `unique` refer into `_libraryTeams`, which must not change
// until the end.
void MatchesLibraryModel::resolveCrests() {
    // One look at the disk per team however many cards show it, and one listing per logo folder.
    _crests.clear();
    std::vector<const db::Team*> unique;
    std::vector<teams::TeamImagePaths> paths;
    for (const db::Team& team : _libraryTeams) {
        // `try_emplace` reports true only for a new id, so a team listed twice is collected once;
        // the empty crest it leaves is filled below.
        if (_crests.try_emplace(team.id).second) {
            unique.push_back(&team);
            paths.push_back(teams::TeamImagePaths::of(team.localLogoPath, team.logoPath));
        }
    }
    // `logos[i]` belongs to `unique[i]`, so `unique` and `paths` must grow together: for teams A,
    // B, A both hold two entries, A then B.
    std::vector<QString> logos = teams::teamImageSources(paths);
    for (std::size_t i = 0; i < unique.size(); ++i) {
        _crests[unique[i]->id] = Crest{std::move(logos[i]), kitColorOf(*unique[i])};
    }
}

// Maps the stored kit colour through the palette and puts "#" in front, the form that QML accepts
// as a colour.
QString MatchesLibraryModel::kitColorOf(const db::Team& team) {
    return QStringLiteral("#") + qt(teams::KitPalette::hexRgb(teams::KitPalette::fromStored(team.kitColor)));
}

MatchesLibraryModel::Crest MatchesLibraryModel::crestFor(const db::Team& team) {
    return Crest{teams::teamImageSource(team.localLogoPath, team.logoPath), kitColorOf(team)};
}

// Formats one match for display; it reads `_crests`, `_sharers` and `_snapshot`, so it is only
// right once `rebuild` has refreshed them. `shared` decides the menu and whether the sharer's
// names are filled in, and `editable` stands for both editing and sharing.
MatchLibraryCardList::Card MatchesLibraryModel::cardOf(const MatchLibraryItem& item, bool editable,
                                                       bool shared) const {
    const AppLocalizations& l = *_texts.localizations();
    const Timestamp now = _clock->now();
    const std::string key = MatchLibraryCardRules::statusKey(item.status);
    QStringList menu;
    // Share is offered with the other actions of a card the user manages.
    for (const std::string& entry : MatchLibraryCardRules::menuEntries(item, editable, shared, editable)) {
        menu.push_back(qt(entry));
    }
    // The progress appears as text and as a fraction: 3 ready of 4 gives "3 of 4 tasks ready" and
    // 0.75. Both counts are cast to double first, since the integer division 3 / 4 would give 0.
    // `archived` comes from the stored status, not from the status key.
    MatchLibraryCardList::Card card{
        .matchId = qt(item.match.id),
        .title = qt(item.title()),
        .homeCode = qt(item.homeCode()),
        .awayCode = qt(item.awayCode()),
        .homeName = qt(item.home ? item.home->name : std::string(l.matchesHomeFallback())),
        .awayName = qt(item.away ? item.away->name : std::string(l.matchesAwayFallback())),
        .kindLabel = qt(MatchLibrary::kindLabel(item.match)),
        .kickoffLabel = qt(MatchLibrary::kickoffLabel(item.match.kickoffAt)),
        .venue = qt(text::trim(item.match.venue.value_or(""))),
        .competition = qt(text::trim(item.match.competition.value_or(""))),
        .statusKey = qt(key),
        .statusLabel = qt(CatalogLabels::matchStatus(l, key)),
        .progressText =
            qt(std::to_string(item.readyTasks) + " of " + std::to_string(item.totalTasks) + " tasks ready"),
        .readyFraction = static_cast<double>(item.readyTasks) / static_cast<double>(item.totalTasks),
        .showsProgress =
            item.status == MatchLibraryStatus::inPreparation || item.status == MatchLibraryStatus::ready,
        .tacticsText = qt(l.tacticsCount(item.counts.tacticCount)),
        .lineupsText = qt(l.matchesLineupsCount(item.counts.lineupCount)),
        .notesText = qt(l.matchesNotesCount(item.noteCount())),
        .editedText = qt(CatalogLabels::matchEdited(l, item.match.updatedAt, now)),
        .featured = _snapshot.featuredId == item.match.id,
        .archived = item.match.status == "archived",
        .menuEntries = menu,
        .shared = shared,
        .sharedByName = {},
        .sharedByNickname = {},
    };
    // Returns whether the side has a team. Without one the two output strings stay empty, so the
    // card can tell "no team" from "a team without a logo".
    const auto crestOf = [this](const std::optional<db::Team>& team, QString& logo, QString& kitColor) {
        if (!team) {
            return false;
        }
        // A team outside the library's list (a shared match's) is resolved on its own.
        const auto known = _crests.find(team->id);
        const Crest crest = known != _crests.end() ? known->second : crestFor(*team);
        logo = crest.logo;
        kitColor = crest.kitColor;
        return true;
    };
    card.hasHome = crestOf(item.home, card.homeLogo, card.homeKitColor);
    card.hasAway = crestOf(item.away, card.awayLogo, card.awayKitColor);
    // The names are added only to a shared card. An own match whose id also appears in the inbox
    // keeps them empty when it is shown as own.
    if (const auto sharer = _sharers.find(item.match.id); shared && sharer != _sharers.end()) {
        card.sharedByNickname = qt(sharer->second.first);
        card.sharedByName = qt(sharer->second.second);
    }
    return card;
}

// Chooses the matches a snapshot is built from. The scope counts only in the phone layouts;
// elsewhere it is ignored and the workspace's own matches are returned, even if the query still
// says `shared`.
std::vector<db::Matche> MatchesLibraryModel::scopedMatches(MatchLibraryScope scope) const {
    // Outside the phone layouts the shared matches have a pane of their own.
    if (!_compactPhone && !_phoneLandscape) {
        return _matches;
    }
    switch (scope) {
        case MatchLibraryScope::workspace:
            return _matches;
        case MatchLibraryScope::shared:
            return _sharedMatches;
        case MatchLibraryScope::all:
            break;
    }
    return MatchLibrary::merge(_matches, _sharedMatches);
}

bool MatchesLibraryModel::isShared(const std::string& matchId) const {
    // Outside the phone layouts the library lists only the own matches: the shared ones have a pane.
    if (!_compactPhone && !_phoneLandscape) {
        return false;
    }
    // An inbox entry decides at once, whatever the scope and even if the match is also among the
    // own ones.
    if (_sharers.contains(matchId)) {
        return true;
    }
    // A shared match listed by the scope is shared even before its inbox entry arrives.
    if (_query.scope != MatchLibraryScope::workspace) {
        // Without an inbox entry the own list wins: an id found in both lists counts as own and
        // keeps its edit menu, and one found only in the shared list counts as shared.
        const bool own = std::any_of(_matches.begin(), _matches.end(),
                                     [&](const db::Matche& match) { return match.id == matchId; });
        return !own && std::any_of(_sharedMatches.begin(), _sharedMatches.end(),
                                   [&](const db::Matche& match) { return match.id == matchId; });
    }
    return false;
}

void MatchesLibraryModel::refreshInbox() const {
    // Ports may be left empty, and then this does nothing.
    if (_ports.refreshInbox) {
        _ports.refreshInbox();
    }
}

// Opening the pane pulls fresh shares, closing it does not. No rebuild is needed, because
// `rebuild` fills the shared cards whether the pane is visible or not; `changed` makes QML read
// `emptyState` again, which depends on the pane.
void MatchesLibraryModel::setShowShared(bool showShared) {
    if (showShared == _showShared) {
        return;
    }
    _showShared = showShared;
    if (showShared) {
        refreshInbox();
    }
    Q_EMIT showSharedChanged();
    Q_EMIT changed();
}

void MatchesLibraryModel::setSearch(const QString& search) {
    if (search.toStdString() == _query.search) {
        return;
    }
    keepLayoutAndSet(_query.copyWith({.search = search.toStdString()}));
}

// Does nothing without a memory or when the position is unchanged.
void MatchesLibraryModel::setKeptScroll(double scrollY) {
    if (!_memory || _memory->scrollY == scrollY) {
        return;
    }
    // The workspace id is written along with the position. Otherwise a scroll before any query
    // change would leave a memory with no matching id, and the next model would wipe it.
    _memory->workspaceId = _container.read(activeWorkspaceIdProvider)->state();
    _memory->scrollY = scrollY;
    Q_EMIT keptScrollChanged();
}

void MatchesLibraryModel::setTab(int tab) {
    keepLayoutAndSet(_query.copyWith({.tab = static_cast<MatchLibraryTab>(tab)}));
}

// The path for search and tab changes. Unlike `applyQuery` it leaves `_layoutChosen` alone, so
// these changes never count as picking a layout.
void MatchesLibraryModel::keepLayoutAndSet(const MatchLibraryQuery& next) {
    // Typing and the header's tabs change only their own field: an upright phone keeps the list it
    // shows in place of the query's grid.
    if (next == _query) {
        return;
    }
    _query = next;
    // The rebuild comes before the signal, so that bindings woken by `queryChanged` read the new
    // snapshot.
    rebuild();
    Q_EMIT queryChanged();
}

void MatchesLibraryModel::setDate(int date) {
    applyQuery(_query.copyWith({.date = static_cast<MatchLibraryDateFilter>(date)}));
}

void MatchesLibraryModel::setSort(int sort) {
    applyQuery(_query.copyWith({.sort = static_cast<MatchLibrarySort>(sort)}));
}

void MatchesLibraryModel::setScope(int scope) {
    applyQuery(_query.copyWith({.scope = static_cast<MatchLibraryScope>(scope)}));
}

// An empty id means all teams. Clearing has its own field in `copyWith`, separate from setting an
// id.
void MatchesLibraryModel::setTeamId(const QString& teamId) {
    applyQuery(teamId.isEmpty() ? _query.copyWith({.clearTeam = true})
                                : _query.copyWith({.teamId = teamId.toStdString()}));
}

QString MatchesLibraryModel::layout() const {
    // Reads the snapshot's query and not `_query`, so QML gets the layout in effect, after the
    // phone rules.
    return _snapshot.query.layout == MatchLibraryLayout::list ? QStringLiteral("list")
                                                              : QStringLiteral("grid");
}

// The flag affects the layout, the scope and which cards count as shared, so a full rebuild is
// needed and not just a signal.
void MatchesLibraryModel::setCompactPhone(bool compactPhone) {
    if (compactPhone == _compactPhone) {
        return;
    }
    _compactPhone = compactPhone;
    rebuild();
    Q_EMIT layoutFlagsChanged();
    Q_EMIT queryChanged();
}

void MatchesLibraryModel::setPhoneLandscape(bool phoneLandscape) {
    if (phoneLandscape == _phoneLandscape) {
        return;
    }
    _phoneLandscape = phoneLandscape;
    rebuild();
    Q_EMIT layoutFlagsChanged();
    Q_EMIT queryChanged();
}

// The common path for filter, sort, scope and layout changes. It works out three things against
// the old state, namely the layout choice, whether shares must be pulled and whether anything
// changed, and only then stores the query and rebuilds.
void MatchesLibraryModel::applyQuery(const MatchLibraryQuery& next) {
    // Picking the layout the query holds while another one is shown is a choice too.
    const bool chosen = _layoutChosen || next.layout != _snapshot.query.layout;
    // Both parts are needed: an equal query alone could still carry a first layout choice.
    if (next == _query && chosen == _layoutChosen) {
        return;
    }
    _layoutChosen = chosen;
    // Shares are pulled only when the scope changes to one that includes them. Workspace to shared
    // pulls; shared to workspace, or a new date within the shared scope, does not. It must be
    // computed before `rebuild` replaces the snapshot.
    const bool pullShares = next.scope != _snapshot.query.scope && next.scope != MatchLibraryScope::workspace;
    _query = next;
    if (pullShares) {
        refreshInbox();
    }
    rebuild();
    Q_EMIT queryChanged();
}

// Any text other than "list" selects the grid.
void MatchesLibraryModel::chooseLayout(const QString& layout) {
    applyQuery(_query.copyWith(
        {.layout = layout == QStringLiteral("list") ? MatchLibraryLayout::list : MatchLibraryLayout::grid}));
}

// Returns every query field to its default, search text and layout included, whereas the filter
// sheet's `reset` keeps those two.
void MatchesLibraryModel::resetQuery() {
    _query = MatchLibraryQuery{};
    rebuild();
    Q_EMIT queryChanged();
}

// Builds a throwaway snapshot for a query that is not in force and keeps only its size. The
// matches are chosen by the given query's scope, so a draft that switches scope is counted
// correctly before it is applied.
int MatchesLibraryModel::resultCountOf(const MatchLibraryQuery& query) const {
    return static_cast<int>(
        MatchLibrary::build(_counts, scopedMatches(query.scope), _clock->now(), query, _libraryTeams)
            .items.size());
}

MatchLibraryFilterSheetModel* MatchesLibraryModel::openFilterSheet() {
    auto* sheet = new MatchLibraryFilterSheetModel(this, *_texts.localizations());
    // The sheet has no parent, so ownership goes to the QML engine, which deletes it once no
    // script or binding refers to it.
    QQmlEngine::setObjectOwnership(sheet, QQmlEngine::JavaScriptOwnership);
    return sheet;
}

// Lists the active filters in the fixed order team, date, scope. Labels and kinds are both derived
// from this list, so the same index in `chipLabels` and `chipKinds` means the same chip.
std::vector<std::pair<QString, QString>> MatchesLibraryModel::chips() const {
    const AppLocalizations& l = *_texts.localizations();
    std::vector<std::pair<QString, QString>> chips;
    for (const db::Team& team : _snapshot.teams) {
        if (_query.teamId == team.id) {
            chips.emplace_back(QStringLiteral("team"), qt(team.name));
        }
    }
    if (_query.date != MatchLibraryDateFilter::any) {
        chips.emplace_back(QStringLiteral("date"), matchDateFilterLabel(l, _query.date));
    }
    // Outside the phone layouts the scope has no effect, so no chip is shown for it. On a phone
    // any scope but `all` is a restriction and gets one.
    if ((_compactPhone || _phoneLandscape) && _query.scope != MatchLibraryScope::all) {
        chips.emplace_back(QStringLiteral("scope"), _query.scope == MatchLibraryScope::shared
                                                        ? qt(std::string(l.sharingSharedWithMe()))
                                                        : qt(std::string(l.libraryScopeWorkspace())));
    }
    return chips;
}

QStringList MatchesLibraryModel::chipLabels() const {
    QStringList labels;
    for (const auto& [kind, label] : chips()) {
        labels.push_back(label);
    }
    return labels;
}

QStringList MatchesLibraryModel::chipKinds() const {
    QStringList kinds;
    for (const auto& [kind, label] : chips()) {
        kinds.push_back(kind);
    }
    return kinds;
}

// Takes a kind from `chipKinds` and puts that one filter back to its widest setting; an unknown
// kind changes nothing.
void MatchesLibraryModel::clearChip(const QString& kind) {
    if (kind == QStringLiteral("team")) {
        applyQuery(_query.copyWith({.clearTeam = true}));
    } else if (kind == QStringLiteral("date")) {
        applyQuery(_query.copyWith({.date = MatchLibraryDateFilter::any}));
    } else if (kind == QStringLiteral("scope")) {
        applyQuery(_query.copyWith({.scope = MatchLibraryScope::all}));
    }
}

int MatchesLibraryModel::tabCount(int tab) const {
    return _snapshot.tabCount(static_cast<MatchLibraryTab>(tab));
}

QList<int> MatchesLibraryModel::tabCounts() const {
    QList<int> counts;
    // The counts follow the order of `kMatchLibraryTabs`, so QML must lay out its tabs in that
    // order.
    for (const MatchLibraryTab tab : kMatchLibraryTabs) {
        counts.push_back(_snapshot.tabCount(tab));
    }
    return counts;
}

// Names the empty-state message to show, or returns an empty string for none. With the shared pane
// open only the shared matches count, and the library's own state is not looked at.
QString MatchesLibraryModel::emptyState() const {
    if (sharedPane()) {
        return !_sharedLoading && _sharedError.isEmpty() && _sharedCards.cards().empty()
                   ? QStringLiteral("shared")
                   : QString();
    }
    // An empty list means nothing while loading or after an error, so no message may claim that
    // there are no matches.
    if (_loading || !_loadError.isEmpty()) {
        return {};
    }
    // The archived tab is kept out of the two general checks: with no archived matches it reports
    // "archived", not "library" or "filtered".
    const bool archivedTab = _query.tab == MatchLibraryTab::archived;
    if (!archivedTab && _snapshot.isEmptyLibrary()) {
        return _query.scope == MatchLibraryScope::shared ? QStringLiteral("shared")
                                                         : QStringLiteral("library");
    }
    if (archivedTab && _snapshot.items.empty()) {
        return QStringLiteral("archived");
    }
    if (!archivedTab && _snapshot.isEmptyFilter()) {
        return QStringLiteral("filtered");
    }
    return {};
}

QString MatchesLibraryModel::countText() const {
    return qt(_texts.localizations()->matchesCount(static_cast<std::int64_t>(_snapshot.items.size())));
}

QStringList MatchesLibraryModel::filterTeamNames() const {
    QStringList names;
    for (const db::Team& team : _snapshot.teams) {
        names.push_back(qt(team.name));
    }
    return names;
}

QStringList MatchesLibraryModel::filterTeamIds() const {
    QStringList ids;
    for (const db::Team& team : _snapshot.teams) {
        ids.push_back(qt(team.id));
    }
    return ids;
}

// The entry for all teams comes first, so option `i + 1` belongs to `filterTeamIds()[i]`; option 0
// corresponds to the empty id that `setTeamId` takes as "clear".
QStringList MatchesLibraryModel::teamFilterOptions() const {
    QStringList options{qt(std::string(_texts.localizations()->teamsTabAll()))};
    options.append(filterTeamNames());
    return options;
}

// Used together with `teamIds`: both walk `_teams` in the same order, so an index means the same
// team in each. Teams known only from shared matches are not in either.
QStringList MatchesLibraryModel::teamNames() const {
    QStringList names;
    for (const db::Team& team : _teams) {
        names.push_back(qt(team.name));
    }
    return names;
}

QStringList MatchesLibraryModel::teamIds() const {
    QStringList ids;
    for (const db::Team& team : _teams) {
        ids.push_back(qt(team.id));
    }
    return ids;
}

// Needs a home club with a non-empty external id; an id that is present but blank does not count.
bool MatchesLibraryModel::canImportFixtures() const {
    return _homeClub && _homeClub->externalId && !_homeClub->externalId->empty();
}

// Searches only the listed items, so a match hidden by the filter gives null. The pointer leads
// into `_snapshot` and is valid only until the next `rebuild`.
const MatchLibraryItem* MatchesLibraryModel::itemOf(const QString& matchId) const {
    const std::string id = matchId.toStdString();
    for (const MatchLibraryItem& item : _snapshot.items) {
        if (item.match.id == id) {
            return &item;
        }
    }
    return nullptr;
}

QString MatchesLibraryModel::errorText(const std::exception_ptr& error) const {
    return qt(CatalogLabels::uiError(*_texts.localizations(), error));
}

QString MatchesLibraryModel::actionErrorText(const std::exception_ptr& error) const {
    return qt(CatalogLabels::actionError(*_texts.localizations(), error));
}

// Runs the common ending of a write. On success it calls `after`, shows the toast if there is one
// and emits `actionDone` with true; on failure it shows the error and emits false, and `after` is
// skipped.
void MatchesLibraryModel::runAction(const QString& matchId, QFuture<void> write, std::function<void()> after,
                                    const std::string& successText) {
    // Passing `this` as context runs the handler in the model's thread and drops it if the model
    // is destroyed first. The handler takes the future itself, so it is called for failed writes
    // too.
    write.then(this, [this, matchId, after = std::move(after), successText](QFuture<void> done) {
        try {
            // The future is finished already, so this does not block; it is here to rethrow a
            // stored exception.
            done.waitForFinished();
        } catch (...) {
            Q_EMIT notice(actionErrorText(std::current_exception()));
            Q_EMIT actionDone(matchId, false);
            return;
        }
        if (after) {
            after();
        }
        if (!successText.empty()) {
            Q_EMIT notice(qt(successText));
        }
        Q_EMIT actionDone(matchId, true);
    });
}

// After the write the view moves to the archived tab, where the match now belongs; `restoreMatch`
// moves back to "all" in the same way. The tab changes before the toast appears.
void MatchesLibraryModel::archiveMatch(const QString& matchId) {
    runAction(
        matchId, discarded(_ports.archive(matchId.toStdString())),
        [this] { setTab(static_cast<int>(MatchLibraryTab::archived)); },
        std::string(_texts.localizations()->matchesArchivedToast()));
}

void MatchesLibraryModel::restoreMatch(const QString& matchId) {
    runAction(
        matchId, discarded(_ports.restore(matchId.toStdString())),
        [this] { setTab(static_cast<int>(MatchLibraryTab::all)); },
        std::string(_texts.localizations()->matchesRestoredToast()));
}

void MatchesLibraryModel::deleteMatch(const QString& matchId) {
    runAction(matchId, _ports.deleteMatch(matchId.toStdString()), {},
              std::string(_texts.localizations()->matchesDeletedToast()));
}

void MatchesLibraryModel::markReady(const QString& matchId) {
    // The card's "ready" action stores the status "upcoming", the same text `createBlank` uses for
    // a match with a kickoff.
    runAction(matchId, discarded(_ports.updateStatus(matchId.toStdString(), "upcoming")), {}, {});
}

void MatchesLibraryModel::markCompleted(const QString& matchId) {
    runAction(matchId, discarded(_ports.updateStatus(matchId.toStdString(), "done")), {}, {});
}

QString MatchesLibraryModel::archiveMessage(const QString& matchId) const {
    const MatchLibraryItem* item = itemOf(matchId);
    // A match that is no longer listed gives an empty text instead of a message without a title.
    return item ? qt(_texts.localizations()->matchesArchiveMessage(item->title())) : QString();
}

QString MatchesLibraryModel::deleteMessage(const QString& matchId) const {
    const MatchLibraryItem* item = itemOf(matchId);
    return item ? qt(_texts.localizations()->matchesDeleteMessage(item->title())) : QString();
}

// A blank match needs two teams, at least one of them a club. One club alone fails, as do two
// teams without a club; a club and any second team pass. On refusal the notice is already shown,
// so the caller only stops.
bool MatchesLibraryModel::prepareBlank() {
    const bool hasClub =
        std::any_of(_teams.begin(), _teams.end(), [](const db::Team& team) { return team.kind == "club"; });
    if (!hasClub || _teams.size() < 2) {
        Q_EMIT notice(qt(std::string(_texts.localizations()->matchesAddClubFirst())));
        return false;
    }
    return true;
}

// Prefers the home club, then the first team of kind "club", and returns an empty id if there is
// neither.
QString MatchesLibraryModel::defaultTeamA() const {
    if (_homeClub) {
        return qt(_homeClub->id);
    }
    for (const db::Team& team : _teams) {
        if (team.kind == "club") {
            return qt(team.id);
        }
    }
    return {};
}

// Takes the first team that is not team A, so the two defaults never name the same team. With only
// team A in the list the result is empty.
QString MatchesLibraryModel::defaultTeamB() const {
    const std::string teamA = defaultTeamA().toStdString();
    for (const db::Team& team : _teams) {
        if (team.id != teamA) {
            return qt(team.id);
        }
    }
    return {};
}

QString MatchesLibraryModel::venueOf(const QString& teamId) const {
    const std::string id = teamId.toStdString();
    for (const db::Team& team : _teams) {
        if (team.id == id) {
            return qt(team.venue.value_or(""));
        }
    }
    return {};
}

QString MatchesLibraryModel::kickoffLabel(qint64 kickoffMs) const {
    // A negative value stands for "no kickoff chosen", here as in `createBlank`; 0 is a real time,
    // the start of the epoch.
    if (kickoffMs < 0) {
        return qt(std::string(_texts.localizations()->matchesFilterKickoff()));
    }
    return qt(MatchLibrary::kickoffLabel(time::fromEpochMilliseconds(kickoffMs)));
}

// Converts local calendar fields to epoch milliseconds. `tm` counts years from 1900 and months
// from 0, so March 2025 is stored as 125 and 2. A negative hour means that no time was picked and
// gives 20:00, whatever `minute` says.
qint64 MatchesLibraryModel::kickoffOf(int year, int month, int day, int hour, int minute) const {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour < 0 ? 20 : hour;
    local.tm_min = hour < 0 ? 0 : minute;
    // -1 lets `mktime` work out whether daylight saving applies on that date; a fixed 0 or 1 would
    // shift the kickoff by an hour for part of the year.
    local.tm_isdst = -1;
    return static_cast<qint64>(mktime(&local)) * 1000;
}

// The kickoff decides two fields together: without one the match is stored as "draft" with no
// time, with one as "upcoming". Blank venue and competition texts are stored as absent.
void MatchesLibraryModel::createBlank(const QString& teamA, const QString& teamB, const QString& competition,
                                      const QString& venue, qint64 kickoffMs) {
    MatchRepository::NewMatch match{
        teamA.toStdString(),
        teamB.toStdString(),
        kickoffMs < 0 ? std::nullopt : std::optional(time::fromEpochMilliseconds(kickoffMs)),
        trimmedOrNone(venue),
        trimmedOrNone(competition),
        kickoffMs < 0 ? "draft" : "upcoming",
    };
    QFuture<db::Matche> created;
    try {
        // Creation can fail in two ways, by throwing here or through the future, and both end in
        // the same kind of notice.
        created = _ports.create(std::move(match));
    } catch (...) {
        Q_EMIT notice(actionErrorText(std::current_exception()));
        return;
    }
    created.then(this, [this](QFuture<db::Matche> done) {
        try {
            // `result()` rethrows a failed creation, so `open` is reached only with a stored
            // match.
            const db::Matche stored = done.result();
            open(qt(stored.id));
        } catch (...) {
            Q_EMIT notice(actionErrorText(std::current_exception()));
        }
    });
}

// Sends an own match straight to its page and a shared one through the `openShared` port, which
// may first ask for a workspace.
void MatchesLibraryModel::open(const QString& matchId) {
    const std::string id = matchId.toStdString();
    // `isShared` returns false outside the phone layouts, so a match opened from the shared pane
    // has to be looked up in `_sharedMatches` as well.
    if (isShared(id) ||
        (sharedPane() && std::any_of(_sharedMatches.begin(), _sharedMatches.end(),
                                     [&](const db::Matche& match) { return match.id == id; }))) {
        if (_ports.openShared) {
            // Opening may take longer than the model lives. The callbacks hold only a weak pointer
            // to the flag and look at it before touching `this`; with the model gone they report
            // "not mounted" and answer false.
            const std::weak_ptr<bool> alive = _alive;
            _ports.openShared(
                id,
                [alive] {
                    const auto live = alive.lock();
                    return live && *live;
                },
                [this, alive](const std::string& sportId) {
                    const auto live = alive.lock();
                    return live && *live ? askSportWorkspace(sportId) : QtFuture::makeReadyFuture(false);
                });
        }
        return;
    }
    if (_ports.go) {
        _ports.go("/matches/" + id);
    }
}

// Returns true when the action must stop, and has then already shown the reason. Without the port
// nothing is refused.
bool MatchesLibraryModel::refusedOffline() {
    if (!_ports.onlineRefusal) {
        return false;
    }
    const std::optional<std::string> reason = _ports.onlineRefusal();
    if (reason) {
        Q_EMIT notice(qt(WorkspaceControls::onlineReason(*_texts.localizations(), *reason)));
    }
    return reason.has_value();
}

void MatchesLibraryModel::shareMatch(const QString& matchId) {
    if (refusedOffline()) {
        return;
    }
    Q_EMIT shareDialogRequested(matchId);
}

// Asks the user through a dialog and returns a future for the answer. Only one question can be
// open, so an earlier one is first answered with false and its waiter is released.
QFuture<bool> MatchesLibraryModel::askSportWorkspace(const std::string& sportId) {
    answerSportWorkspace(false);
    // With no dialog connected nobody could ever answer, and the future would stay unfinished; it
    // is answered with false at once instead.
    if (!isSignalConnected(QMetaMethod::fromSignal(&MatchesLibraryModel::sportWorkspaceDialogRequested))) {
        return QtFuture::makeReadyFuture(false);
    }
    _pendingWorkspace = std::make_shared<QPromise<bool>>();
    _pendingWorkspace->start();
    // The future is taken and the promise stored before the signal. A slot may answer during the
    // emit, which empties `_pendingWorkspace`, and reading it afterwards would go through a null
    // pointer.
    QFuture<bool> answered = _pendingWorkspace->future();
    Q_EMIT sportWorkspaceDialogRequested(qt(sportId));
    return answered;
}

void MatchesLibraryModel::answerSportWorkspace(bool created) {
    // The member is emptied before the promise finishes, so a continuation that asks again starts
    // from a clean state. A second answer finds nothing pending and is ignored.
    if (auto pending = std::exchange(_pendingWorkspace, nullptr)) {
        pending->addResult(created);
        pending->finish();
    }
}

void MatchesLibraryModel::removeAccess(const QString& matchId) {
    // The port is tested first, so without it no offline notice appears for an action that could
    // not run anyway.
    if (!_ports.removeAccess || refusedOffline()) {
        return;
    }
    // The share streams drop the card; nothing is shown on success.
    runAction(matchId, _ports.removeAccess(matchId.toStdString()), {}, {});
}

void MatchesLibraryModel::setFixturesBusy(bool busy) {
    if (busy == _fixturesBusy) {
        return;
    }
    _fixturesBusy = busy;
    Q_EMIT fixturesBusyChanged();
}

// Looks up the home club's fixtures and fills the picker list. A search or import in progress
// makes the call return silently; a missing home club, a missing port and an empty result all show
// the same "none" notice.
void MatchesLibraryModel::searchFixtures() {
    const QString none = qt(std::string(_texts.localizations()->matchesNoUpcomingFixtures()));
    if (_fixturesBusy) {
        return;
    }
    if (!_homeClub || !_ports.upcomingFixtures) {
        Q_EMIT notice(none);
        return;
    }
    QFuture<std::vector<import::SportsFixtureItem>> search;
    try {
        search = _ports.upcomingFixtures(*_homeClub);
    } catch (...) {
        Q_EMIT notice(actionErrorText(std::current_exception()));
        return;
    }
    // Set only after the search has started, so an exception thrown above cannot leave the flag
    // stuck at true.
    setFixturesBusy(true);
    search.then(this, [this, none](QFuture<std::vector<import::SportsFixtureItem>> done) {
        // Cleared before the result is looked at, so success, failure and an empty result all free
        // the picker.
        setFixturesBusy(false);
        std::vector<import::SportsFixtureItem> found;
        try {
            found = done.result();
        } catch (...) {
            Q_EMIT notice(actionErrorText(std::current_exception()));
            return;
        }
        if (found.empty()) {
            Q_EMIT notice(none);
            return;
        }
        // The list is filled before `fixturesFound`, so a picker opened by that signal shows the
        // new rows.
        _fixtures.reset(std::move(found), *_texts.localizations());
        Q_EMIT fixturesFound();
    });
}

void MatchesLibraryModel::importPickedFixtures() {
    std::vector<import::SportsFixtureItem> picked = _fixtures.checked();
    if (picked.empty() || _fixturesBusy || !_ports.importFixture) {
        return;
    }
    // The flag stays up for the whole chain of imports and is cleared in `importFixturesFrom`,
    // when the chain ends or fails.
    setFixturesBusy(true);
    importFixturesFrom(std::move(picked), std::nullopt);
}

// Imports one fixture at a time, each started by the previous one's completion. For A and B: A is
// imported, then the call repeats with only B and A's id, then with nothing left and B's id, and
// B's match is opened. A failure ends the chain: earlier imports stay, later ones are not tried
// and no match is opened.
void MatchesLibraryModel::importFixturesFrom(std::vector<import::SportsFixtureItem> remaining,
                                             std::optional<std::string> lastId) {
    if (remaining.empty()) {
        setFixturesBusy(false);
        if (lastId) {
            open(qt(*lastId));
        }
        return;
    }
    // Copied out before the erase, which would otherwise overwrite or destroy the front element.
    const import::SportsFixtureItem next = remaining.front();
    remaining.erase(remaining.begin());
    QFuture<db::Matche> imported;
    try {
        imported = _ports.importFixture(next);
    } catch (...) {
        setFixturesBusy(false);
        Q_EMIT notice(actionErrorText(std::current_exception()));
        return;
    }
    // `mutable` is needed so that the captured rest of the list can be moved on to the next step
    // instead of being copied.
    imported.then(this, [this, remaining = std::move(remaining)](QFuture<db::Matche> done) mutable {
        std::string id;
        try {
            id = done.result().id;
        } catch (...) {
            setFixturesBusy(false);
            Q_EMIT notice(actionErrorText(std::current_exception()));
            return;
        }
        importFixturesFrom(std::move(remaining), std::move(id));
    });
}

}  // namespace corvane::matches

#include "moc_matches_library_model.cpp"
