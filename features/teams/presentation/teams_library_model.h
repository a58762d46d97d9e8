#pragma once

// The teams library screen's view model: it follows the workspace access, the team list, the
// workspace's players and the stored home club, builds the library snapshot for the query the user
// set and the layout the screen reports, and runs the screen's writes (delete, and the formation
// alignment of teams of another sport).
#include <QtQml/qqmlregistration.h>

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "core/time/clock.h"
#include "features/import/presentation/sports_catalog_sheets.h"
#include "features/teams/domain/team_library.h"
#include "features/teams/presentation/team_library_card_model.h"
#include "features/teams/presentation/team_library_filter_sheet_model.h"
#include "l10n/catalog/localizations_base.h"

namespace corvane::teams {

class TeamsLibraryModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TeamsLibraryModel)
    QML_UNCREATABLE("Made by TeamsScreens.library()")
    Q_PROPERTY(bool hasWorkspace READ hasWorkspace NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    /// The failure of the teams stream, empty while it delivers.
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY changed)
    Q_PROPERTY(bool showViewOnly READ showViewOnly NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY queryChanged)
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY queryChanged)
    Q_PROPERTY(int sort READ sort WRITE setSort NOTIFY queryChanged)
    Q_PROPERTY(bool ownOnly READ ownOnly WRITE setOwnOnly NOTIFY queryChanged)
    /// `TeamLibrarySquadSize`, `TeamLibraryCoverageFilter` and `TeamLibraryOnboardingFilter` values.
    Q_PROPERTY(int squadSize READ squadSize WRITE setSquadSize NOTIFY queryChanged)
    Q_PROPERTY(int coverage READ coverage WRITE setCoverage NOTIFY queryChanged)
    Q_PROPERTY(int onboarding READ onboarding WRITE setOnboarding NOTIFY queryChanged)
    /// The bar's menu texts: the chosen value's label, empty for any.
    Q_PROPERTY(QString squadChip READ squadChip NOTIFY queryChanged)
    Q_PROPERTY(QString coverageChip READ coverageChip NOTIFY queryChanged)
    Q_PROPERTY(QString onboardingChip READ onboardingChip NOTIFY queryChanged)
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY queryChanged)
    /// The compact bar's removable chips, in order; `removeChip` takes one away.
    Q_PROPERTY(QStringList activeChips READ activeChips NOTIFY queryChanged)
    /// "grid" or "list", after the layout rule.
    Q_PROPERTY(QString layout READ layout NOTIFY queryChanged)
    Q_PROPERTY(bool hasActiveFilters READ hasActiveFilters NOTIFY queryChanged)
    /// Set by the screen from its layout adapter.
    Q_PROPERTY(bool narrow READ narrow WRITE setNarrow NOTIFY layoutFlagsChanged)
    Q_PROPERTY(bool phone READ phone WRITE setPhone NOTIFY layoutFlagsChanged)
    Q_PROPERTY(bool landscape READ landscape WRITE setLandscape NOTIFY layoutFlagsChanged)
    Q_PROPERTY(bool emptyLibrary READ emptyLibrary NOTIFY changed)
    Q_PROPERTY(bool emptyFilter READ emptyFilter NOTIFY changed)
    Q_PROPERTY(QString resultLabel READ resultLabel NOTIFY changed)
    Q_PROPERTY(QString kindBreakdown READ kindBreakdown NOTIFY changed)
    /// The header's figures over the whole library, with their plural labels ("1 Team").
    Q_PROPERTY(int statTeams READ statTeams NOTIFY changed)
    Q_PROPERTY(int statPlayers READ statPlayers NOTIFY changed)
    Q_PROPERTY(int statGaps READ statGaps NOTIFY changed)
    Q_PROPERTY(QString statTeamsLabel READ statTeamsLabel NOTIFY changed)
    Q_PROPERTY(QString statPlayersLabel READ statPlayersLabel NOTIFY changed)
    Q_PROPERTY(QString statGapsLabel READ statGapsLabel NOTIFY changed)
    /// 0 to 1, and as the ring's whole percentage.
    Q_PROPERTY(double averageCompletion READ averageCompletion NOTIFY changed)
    Q_PROPERTY(int averagePercent READ averagePercent NOTIFY changed)
    Q_PROPERTY(int allCount READ allCount NOTIFY changed)
    Q_PROPERTY(int clubsCount READ clubsCount NOTIFY changed)
    Q_PROPERTY(int opponentsCount READ opponentsCount NOTIFY changed)
    /// The spotlight's full banner text and its compact headline; empty without a spotlight.
    Q_PROPERTY(QString bannerText READ bannerText NOTIFY changed)
    Q_PROPERTY(QString bannerHeadline READ bannerHeadline NOTIFY changed)
    Q_PROPERTY(QString bannerTeamId READ bannerTeamId NOTIFY changed)
    Q_PROPERTY(corvane::teams::TeamLibraryCardModel* cards READ cards CONSTANT)
    /// The workspace has a club already: "New team" creates an opponent without asking.
    Q_PROPERTY(bool hasClub READ hasClub NOTIFY changed)
    /// The create dialog's hint; the catalog path is never offered here (see `catalogOffered`).
    Q_PROPERTY(QString createHint READ createHint NOTIFY changed)
    Q_PROPERTY(bool catalogOffered READ catalogOffered NOTIFY changed)
    /// Picked players are being imported: the library shows a progress line.
    Q_PROPERTY(bool importing READ importing NOTIFY importingChanged)

public:
    /// What the screen does beyond reading: both return futures that fail with the write's error.
    struct Ports {
        std::function<QFuture<void>(std::string teamId)> deleteTeam;
        std::function<QFuture<bool>(db::Team team)> alignToWorkspaceSport;
        /// `TeamRepository::create` of the kind and name, then for a club its home-club write; the
        /// stored ids are read again afterwards.
        std::function<QFuture<db::Team>(std::string kind, std::string name)> createTeam{};
        /// Whether cloud features are available now.
        std::function<bool()> cloudAvailable{};
        /// The sports-data flows; without them the catalog is not offered. Each yields none when its
        /// picker was dismissed or the gate stopped it.
        /// A club picked from the catalog and imported as a team of the kind (a club then becomes
        /// the home club).
        std::function<QFuture<std::optional<db::Team>>(std::string kind, import::ImportGateView view,
                                                       const AppLocalizations* texts)>
            importClub{};
        /// Players picked from the team's squad and imported, the team first linked to a picked club
        /// when it has no link.
        std::function<QFuture<std::optional<std::vector<db::Player>>>(
            db::Team team, import::ImportGateView view, const AppLocalizations* texts)>
            importPlayers{};
        /// Replaces the location (the gate sends a user without a key to the settings).
        std::function<void(const std::string&)> go{};
    };

    TeamsLibraryModel(ProviderContainer& container, const LocalizationScope& texts, Ports ports,
                      std::shared_ptr<const Clock> clock = SystemClock::shared(), QObject* parent = nullptr);
    ~TeamsLibraryModel() override;

    /// The ports over the container's team repository, read at each use; with `sheets` also the
    /// sports-data flows through the import service.
    static Ports repositoryPorts(ProviderContainer& container, import::SportsCatalogSheets* sheets = nullptr,
                                 std::function<void(const std::string&)> go = {});

    bool hasWorkspace() const;
    bool loading() const { return _loading; }
    QString loadError() const { return _loadError; }
    bool canWrite() const;
    bool showViewOnly() const;
    QString search() const { return QString::fromStdString(_query.search); }
    void setSearch(const QString& search);
    int tab() const { return static_cast<int>(_query.tab); }
    void setTab(int tab);
    int sort() const { return static_cast<int>(_query.sort); }
    void setSort(int sort);
    bool ownOnly() const { return _query.ownOnly; }
    void setOwnOnly(bool ownOnly);
    int squadSize() const { return static_cast<int>(_query.squadSize); }
    void setSquadSize(int value);
    int coverage() const { return static_cast<int>(_query.coverage); }
    void setCoverage(int value);
    int onboarding() const { return static_cast<int>(_query.onboarding); }
    void setOnboarding(int value);
    QString squadChip() const;
    QString coverageChip() const;
    QString onboardingChip() const;
    QString sortLabel() const;
    QStringList activeChips() const;
    QString layout() const;
    bool hasActiveFilters() const { return _query.hasActiveFilters(); }
    bool narrow() const { return _narrow; }
    void setNarrow(bool narrow);
    bool phone() const { return _phone; }
    void setPhone(bool phone);
    bool landscape() const { return _landscape; }
    void setLandscape(bool landscape);
    bool emptyLibrary() const { return _snapshot.isEmptyLibrary(); }
    bool emptyFilter() const { return _snapshot.isEmptyFilter(); }
    QString resultLabel() const;
    QString kindBreakdown() const;
    int statTeams() const { return static_cast<int>(_snapshot.stats.total); }
    int statPlayers() const { return static_cast<int>(_snapshot.stats.players); }
    int statGaps() const { return static_cast<int>(_snapshot.stats.gaps); }
    QString statTeamsLabel() const {
        return QString::fromStdString(texts().teamsStatTeam(_snapshot.stats.total));
    }
    QString statPlayersLabel() const {
        return QString::fromStdString(texts().teamsStatPlayer(_snapshot.stats.players));
    }
    QString statGapsLabel() const {
        return QString::fromStdString(texts().teamsStatGap(_snapshot.stats.gaps));
    }
    double averageCompletion() const { return std::clamp(_snapshot.stats.averageCompletion, 0.0, 1.0); }
    int averagePercent() const { return static_cast<int>(std::lround(averageCompletion() * 100)); }
    int allCount() const { return tabCount(TeamLibraryTab::all); }
    int clubsCount() const { return tabCount(TeamLibraryTab::clubs); }
    int opponentsCount() const { return tabCount(TeamLibraryTab::opponents); }
    QString bannerText() const;
    QString bannerHeadline() const;
    QString bannerTeamId() const;
    TeamLibraryCardModel* cards() { return &_cards; }

    const TeamLibrarySnapshot& snapshot() const { return _snapshot; }
    const TeamLibraryQuery& query() const { return _query; }
    /// The query as shown: `query()` with the layout this form factor shows. Every change from the
    /// filter bar or the sheet starts from it, so only a layout pick becomes the user's choice.
    TeamLibraryQuery effectiveQuery() const;

    /// The filter bar's and the sheet's new query; a layout that differs from the shown one becomes
    /// the user's choice.
    void applyQuery(const TeamLibraryQuery& next);
    Q_INVOKABLE void chooseLayout(const QString& layout);
    /// Takes the `activeChips` entry at the index away.
    Q_INVOKABLE void removeChip(int index);
    /// A draft of the query for the filter sheet, owned by the QML that asked.
    Q_INVOKABLE corvane::teams::TeamLibraryFilterSheetModel* openFilterSheet();
    /// The bar's "Clear": the search and the filters; tab, sort and layout stay.
    Q_INVOKABLE void clearFilters();
    /// The no-match state's "Clear filters": back to the starting query; the layout choice stays.
    Q_INVOKABLE void resetQuery();
    Q_INVOKABLE int gridColumns(double innerWidth) const;
    /// How many teams the query would list, from the current values.
    std::int64_t resultCountOf(const TeamLibraryQuery& query) const;
    /// Deletes the team (after the screen's confirmation). A refused delete keeps its card and
    /// reports the error's text through `failed`.
    Q_INVOKABLE void deleteTeam(const QString& teamId);
    /// A blank team of the kind; a blank name creates nothing and says nothing. Failures are
    /// reported through `failed`.
    Q_INVOKABLE void createTeam(const QString& kind, const QString& name);

    bool hasClub() const;
    QString createHint() const;
    /// Cloud features are available and the sports-data service serves the workspace sport.
    bool catalogOffered() const;
    bool importing() const { return _importing; }
    /// The create dialog's "Search API-Sports": a picked club becomes a team of the kind.
    Q_INVOKABLE void createFromCatalog(const QString& kind);
    /// The header's "Import players": into the home club, else the first club, else the first team.
    Q_INVOKABLE void importPlayers();

Q_SIGNALS:
    void changed();
    void queryChanged();
    void layoutFlagsChanged();
    /// A write failed: the user text of the error.
    void failed(const QString& message);
    /// A snackbar with a plain text, or with the text of a catalog key.
    void notice(const QString& message);
    void noticeKey(const QString& key);
    void importingChanged();
    /// A team was deleted.
    void deleted(const QString& teamId);
    void created(const QString& teamId);

private:
    struct Follows;

    import::ImportGateView gateView();

    void rebuild();
    void followPlayers();
    /// Outside football, hands each team once to the alignment with the workspace sport.
    void alignStaleFormations(const std::vector<db::Team>& teams, const std::string& sportId);
    void alignNextTeam();
    void setImporting(bool importing);
    int tabCount(TeamLibraryTab tab) const;
    const AppLocalizations& texts() const { return *_texts.localizations(); }

    ProviderContainer& _container;
    const LocalizationScope& _texts;
    Ports _ports;
    std::shared_ptr<const Clock> _clock;
    std::unique_ptr<Follows> _follows;
    TeamLibraryQuery _query;
    bool _layoutChosen = false;
    bool _narrow = false;
    bool _phone = false;
    bool _landscape = false;
    bool _loading = true;
    QString _loadError;
    /// The workspace whose teams `_teams` holds, once a value came.
    std::optional<std::string> _teamsOf;
    std::set<std::string> _alignedTeamIds;
    /// Teams waiting for their alignment, written one after the other.
    std::deque<db::Team> _alignQueue;
    bool _aligning = false;
    bool _importing = false;
    /// The rows the snapshot refers to, kept as long as it is.
    std::vector<db::Team> _teams;
    std::vector<db::Player> _players;
    TeamLibrarySnapshot _snapshot;
    TeamLibraryCardModel _cards;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::teams
