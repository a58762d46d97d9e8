#pragma once

// The matches library screen's view model: it follows the workspace access, the workspace's matches,
// their prep counts and the teams, builds the library snapshot for the user's query and the layout
// flags the screen reports, and runs the library's writes, reporting each outcome as a snack text.
#include <QtQml/qqmlregistration.h>

#include <QAbstractListModel>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/async/observable.h"
#include "core/database/tables/matches_table.h"
#include "core/database/tables/teams_table.h"
#include "core/providers/provider_container.h"
#include "core/time/clock.h"
#include "features/import/domain/sports_catalog_item.h"
#include "features/matches/data/match_repository.h"
#include "features/matches/domain/match_library.h"
#include "features/matches/presentation/match_fixture_picker_list.h"
#include "features/matches/presentation/match_library_filter_sheet_model.h"
#include "l10n/catalog/localizations_base.h"
#include "shared/widgets/keyed_list_model.h"

namespace corvane::matches {

/// The visible cards, in display order, each row ready to show.
class MatchLibraryCardList : public KeyedListModel {
    Q_OBJECT
    QML_NAMED_ELEMENT(MatchLibraryCardList)
    QML_UNCREATABLE("Part of MatchesLibraryModel")

public:
    enum Role {
        matchIdRole = Qt::UserRole + 1,
        titleRole,
        homeCodeRole,
        awayCodeRole,
        homeNameRole,
        awayNameRole,
        kindLabelRole,
        kickoffLabelRole,
        venueRole,
        competitionRole,
        statusKeyRole,
        statusLabelRole,
        progressTextRole,
        readyFractionRole,
        showsProgressRole,
        tacticsTextRole,
        lineupsTextRole,
        notesTextRole,
        editedTextRole,
        featuredRole,
        archivedRole,
        menuEntriesRole,
        sharedRole,
        sharedByNameRole,
        sharedByNicknameRole,
        homeLogoRole,
        awayLogoRole,
        homeKitColorRole,
        awayKitColorRole,
        hasHomeRole,
        hasAwayRole,
    };

    struct Card {
        QString matchId, title, homeCode, awayCode, homeName, awayName, kindLabel, kickoffLabel, venue,
            competition;
        QString statusKey, statusLabel, progressText;
        double readyFraction = 0.0;
        bool showsProgress = false;
        QString tacticsText, lineupsText, notesText, editedText;
        bool featured = false;
        bool archived = false;
        QStringList menuEntries;
        /// Seen through another user's share, and the sharer's profile (empty when unknown).
        bool shared = false;
        QString sharedByName, sharedByNickname;
        /// Each side's crest: the logo (device copy while it exists, else the stored path), the
        /// main kit colour as "#rrggbb"; a missing team shows a shield instead.
        QString homeLogo{}, awayLogo{}, homeKitColor{}, awayKitColor{};
        bool hasHome = false;
        bool hasAway = false;
        bool operator==(const Card&) const = default;
    };

    using KeyedListModel::KeyedListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;
    /// Replaces the rows; nothing is told when they are the same.
    void replace(std::vector<Card> cards);
    const std::vector<Card>& cards() const { return _cards; }

private:
    std::vector<Card> _cards;
};

/// What the library showed last, kept while the app runs, so that coming back from a match finds
/// the same filters, sort, layout and scroll place in the same workspace.
struct MatchLibraryMemory {
    std::optional<std::string> workspaceId;
    MatchLibraryQuery query;
    bool layoutChosen = false;
    /// The cards' scroll offset, in the view's content coordinates.
    double scrollY = 0;
};

class MatchesLibraryModel : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(MatchesLibraryModel)
    QML_UNCREATABLE("Made by MatchesScreens.library()")
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    /// Where the cards were scrolled to when the library was last left; the view writes it back.
    Q_PROPERTY(double keptScroll READ keptScroll WRITE setKeptScroll NOTIFY keptScrollChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(bool canWrite READ canWrite NOTIFY changed)
    Q_PROPERTY(bool showViewOnly READ showViewOnly NOTIFY changed)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY queryChanged)
    /// `MatchLibraryTab`, `MatchLibraryDateFilter`, `MatchLibrarySort` and `MatchLibraryScope` values.
    Q_PROPERTY(int tab READ tab WRITE setTab NOTIFY queryChanged)
    Q_PROPERTY(int date READ date WRITE setDate NOTIFY queryChanged)
    Q_PROPERTY(int sort READ sort WRITE setSort NOTIFY queryChanged)
    Q_PROPERTY(int scope READ scope WRITE setScope NOTIFY queryChanged)
    /// Empty for every team.
    Q_PROPERTY(QString teamId READ teamId WRITE setTeamId NOTIFY queryChanged)
    /// "grid" or "list", after the layout rule.
    Q_PROPERTY(QString layout READ layout NOTIFY queryChanged)
    Q_PROPERTY(bool compactPhone READ compactPhone WRITE setCompactPhone NOTIFY layoutFlagsChanged)
    Q_PROPERTY(bool phoneLandscape READ phoneLandscape WRITE setPhoneLandscape NOTIFY layoutFlagsChanged)
    /// "", "shared", "library", "archived" or "filtered": the empty state the body shows.
    Q_PROPERTY(QString emptyState READ emptyState NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    Q_PROPERTY(QString featuredId READ featuredId NOTIFY changed)
    /// The count of each tab, in `MatchLibraryTab` order.
    Q_PROPERTY(QList<int> tabCounts READ tabCounts NOTIFY changed)
    /// The teams offered by the team filter, by name, and their ids in the same order.
    Q_PROPERTY(QStringList filterTeamNames READ filterTeamNames NOTIFY changed)
    Q_PROPERTY(QStringList filterTeamIds READ filterTeamIds NOTIFY changed)
    /// The team menu's options: "All teams", then `filterTeamNames`.
    Q_PROPERTY(QStringList teamFilterOptions READ teamFilterOptions NOTIFY changed)
    /// Every team of the workspace, for the new-match dialog.
    Q_PROPERTY(QStringList teamNames READ teamNames NOTIFY changed)
    Q_PROPERTY(QStringList teamIds READ teamIds NOTIFY changed)
    /// The chooser's import button: a home club linked to the sports-data catalog.
    Q_PROPERTY(bool canImportFixtures READ canImportFixtures NOTIFY changed)
    /// The active-filter chips of the compact layouts, and what each one's delete clears:
    /// "team", "date" or "scope".
    Q_PROPERTY(QStringList chipLabels READ chipLabels NOTIFY changed)
    Q_PROPERTY(QStringList chipKinds READ chipKinds NOTIFY changed)
    Q_PROPERTY(corvane::matches::MatchLibraryCardList* cards READ cards CONSTANT)
    /// The fixture picker's rows, filled by `searchFixtures`.
    Q_PROPERTY(corvane::matches::MatchFixturePickerList* fixtures READ fixtures CONSTANT)
    /// A fixture search or import is under way.
    Q_PROPERTY(bool fixturesBusy READ fixturesBusy NOTIFY fixturesBusyChanged)
    /// The header's scope toggle outside the phone layouts: true shows the shared pane.
    Q_PROPERTY(bool showShared READ showShared WRITE setShowShared NOTIFY showSharedChanged)
    /// The shared pane stands in place of the library: `showShared` outside the phone layouts.
    Q_PROPERTY(bool sharedPane READ sharedPane NOTIFY showSharedChanged)
    /// The pane's cards: every match shared with the user, in list layout.
    Q_PROPERTY(corvane::matches::MatchLibraryCardList* sharedCards READ sharedCards CONSTANT)
    Q_PROPERTY(bool sharedLoading READ sharedLoading NOTIFY changed)
    /// The pane's reading failure as the user reads it; empty while there is none.
    Q_PROPERTY(QString sharedError READ sharedError NOTIFY changed)

public:
    /// What the screen does beyond reading; each future fails with the write's error.
    struct Ports {
        std::function<QFuture<db::Matche>(std::string matchId, std::string status)> updateStatus;
        std::function<QFuture<db::Matche>(std::string matchId)> archive;
        std::function<QFuture<db::Matche>(std::string matchId)> restore;
        std::function<QFuture<void>(std::string matchId)> deleteMatch;
        std::function<QFuture<db::Matche>(MatchRepository::NewMatch match)> create;
        /// The router's "go".
        std::function<void(std::string location)> go;
        /// The home club's next fixtures, and a fixture's match (the one of an earlier import).
        std::function<QFuture<std::vector<import::SportsFixtureItem>>(db::Team homeClub)> upcomingFixtures{};
        std::function<QFuture<db::Matche>(import::SportsFixtureItem fixture)> importFixture{};
        /// Gives back a match shared with the user (its inbox share revoked).
        std::function<QFuture<void>(std::string matchId)> removeAccess{};
        /// Opens a shared match where it can be shown (another workspace or sport first); without a
        /// workspace of its sport it offers one through `askForWorkspace` (true: one was made).
        std::function<void(std::string matchId, std::function<bool()> mounted,
                           std::function<QFuture<bool>(std::string sportId)> askForWorkspace)>
            openShared{};
        /// Pulls the user's shares and notifications in the background; errors are ignored.
        std::function<void()> refreshInbox{};
        /// The check before a cloud action: none when it may go on, else the reason's text.
        std::function<std::optional<std::string>()> onlineRefusal{};
    };

    /// `memory`, when given, starts the library where it was last left in the active workspace and
    /// follows every change of its query.
    MatchesLibraryModel(ProviderContainer& container, const LocalizationScope& texts, Ports ports,
                        std::shared_ptr<const Clock> clock = SystemClock::shared(),
                        QObject* parent = nullptr, std::shared_ptr<MatchLibraryMemory> memory = nullptr);
    ~MatchesLibraryModel() override;

    /// The ports over the container's match repository (read at each use) and the router.
    static Ports repositoryPorts(ProviderContainer& container, std::function<void(std::string)> go);

    bool loading() const { return _loading; }
    double keptScroll() const { return _memory ? _memory->scrollY : 0; }
    void setKeptScroll(double scrollY);
    QString loadError() const { return _loadError; }
    bool canWrite() const;
    bool showViewOnly() const;
    QString search() const { return QString::fromStdString(_query.search); }
    void setSearch(const QString& search);
    int tab() const { return static_cast<int>(_query.tab); }
    void setTab(int tab);
    int date() const { return static_cast<int>(_query.date); }
    void setDate(int date);
    int sort() const { return static_cast<int>(_query.sort); }
    void setSort(int sort);
    int scope() const { return static_cast<int>(_query.scope); }
    void setScope(int scope);
    QString teamId() const { return QString::fromStdString(_query.teamId.value_or("")); }
    void setTeamId(const QString& teamId);
    QString layout() const;
    bool compactPhone() const { return _compactPhone; }
    void setCompactPhone(bool compactPhone);
    bool phoneLandscape() const { return _phoneLandscape; }
    void setPhoneLandscape(bool phoneLandscape);
    QString emptyState() const;
    QString countText() const;
    QString featuredId() const { return QString::fromStdString(_snapshot.featuredId.value_or("")); }
    QStringList filterTeamNames() const;
    QStringList filterTeamIds() const;
    QStringList teamFilterOptions() const;
    QStringList teamNames() const;
    QStringList teamIds() const;
    bool canImportFixtures() const;
    QStringList chipLabels() const;
    QStringList chipKinds() const;
    MatchLibraryCardList* cards() { return &_cards; }
    MatchFixturePickerList* fixtures() { return &_fixtures; }
    bool fixturesBusy() const { return _fixturesBusy; }
    bool showShared() const { return _showShared; }
    void setShowShared(bool showShared);
    bool sharedPane() const { return _showShared && !_compactPhone && !_phoneLandscape; }
    MatchLibraryCardList* sharedCards() { return &_sharedCards; }
    bool sharedLoading() const { return _sharedLoading; }
    QString sharedError() const { return _sharedError; }

    const MatchLibrarySnapshot& snapshot() const { return _snapshot; }
    const MatchLibraryQuery& query() const { return _query; }

    Q_INVOKABLE int tabCount(int tab) const;
    QList<int> tabCounts() const;
    /// The sheet's or the bar's whole new query: a layout other than the shown one becomes the
    /// user's choice.
    void applyQuery(const MatchLibraryQuery& next);
    Q_INVOKABLE void chooseLayout(const QString& layout);
    /// The filtered-empty state's "Clear filters": back to the starting query; the layout choice stays.
    Q_INVOKABLE void resetQuery();
    /// How many cards a query would show, from the current values.
    int resultCountOf(const MatchLibraryQuery& query) const;
    /// A draft of the query for the filter sheet; the sheet's show button applies it.
    Q_INVOKABLE corvane::matches::MatchLibraryFilterSheetModel* openFilterSheet();
    Q_INVOKABLE void clearChip(const QString& kind);

    /// Each answers through `actionDone` (true when the change was made) and a snack text.
    Q_INVOKABLE void archiveMatch(const QString& matchId);
    Q_INVOKABLE void restoreMatch(const QString& matchId);
    Q_INVOKABLE void deleteMatch(const QString& matchId);
    /// Stored as "upcoming" or "done" whatever the match derives; a failure shows its text.
    Q_INVOKABLE void markReady(const QString& matchId);
    Q_INVOKABLE void markCompleted(const QString& matchId);
    /// The confirmations' texts of a match on screen.
    Q_INVOKABLE QString archiveMessage(const QString& matchId) const;
    Q_INVOKABLE QString deleteMessage(const QString& matchId) const;

    /// Whether the blank-match dialog may open: a club and one more team; otherwise the snack says so.
    Q_INVOKABLE bool prepareBlank();
    /// The dialog's starting teams: the home club (else the first club) and the first other team.
    Q_INVOKABLE QString defaultTeamA() const;
    Q_INVOKABLE QString defaultTeamB() const;
    Q_INVOKABLE QString venueOf(const QString& teamId) const;
    /// The place of the team in `teamIds` and in `filterTeamIds`; -1 when absent.
    Q_INVOKABLE int teamIndexOf(const QString& teamId) const { return teamIds().indexOf(teamId); }
    Q_INVOKABLE int filterTeamIndexOf(const QString& teamId) const { return filterTeamIds().indexOf(teamId); }
    /// The kickoff button's label of a kickoff in epoch milliseconds (negative: none).
    Q_INVOKABLE QString kickoffLabel(qint64 kickoffMs) const;
    /// A local day and time as epoch milliseconds; 20:00 when the time was not picked (negative).
    Q_INVOKABLE qint64 kickoffOf(int year, int month, int day, int hour, int minute) const;
    /// Creates the match and opens it; a blank venue or competition is stored as none, and the
    /// status is "upcoming" with a kickoff, else "draft". A failure shows its text.
    Q_INVOKABLE void createBlank(const QString& teamA, const QString& teamB, const QString& competition,
                                 const QString& venue, qint64 kickoffMs);
    /// A shared match opens through the shared-content route, an own one at "/matches/<id>".
    Q_INVOKABLE void open(const QString& matchId);
    /// Gives the shared match back; offline, or on a failure, shows the reason instead.
    Q_INVOKABLE void removeAccess(const QString& matchId);
    /// Asks the host for the share dialog of an own match; offline the reason shows instead.
    Q_INVOKABLE void shareMatch(const QString& matchId);
    /// The answer of the dialog of `sportWorkspaceDialogRequested`: whether a workspace was made.
    Q_INVOKABLE void answerSportWorkspace(bool created);

    /// The home club's upcoming fixtures into `fixtures`, then `fixturesFound`; none, or a failure,
    /// shows its text instead.
    Q_INVOKABLE void searchFixtures();
    /// Imports the ticked fixtures one after another and opens the match of the last; the first
    /// failure stops there and shows its text (the matches imported before it stay).
    Q_INVOKABLE void importPickedFixtures();

Q_SIGNALS:
    void changed();
    void queryChanged();
    void keptScrollChanged();
    void layoutFlagsChanged();
    void notice(const QString& text);
    void actionDone(const QString& matchId, bool done);
    void fixturesFound();
    void fixturesBusyChanged();
    void showSharedChanged();
    void shareDialogRequested(const QString& matchId);
    /// A shared match's sport has no workspace of the user's: the host offers to create one and
    /// answers through `answerSportWorkspace`.
    void sportWorkspaceDialogRequested(const QString& sportId);

private:
    void rebuild();
    void follow();
    /// A team's crest as the cards show it, resolved once per rebuild.
    struct Crest {
        QString logo, kitColor;
    };
    MatchLibraryCardList::Card cardOf(const MatchLibraryItem& item, bool editable, bool shared) const;
    void resolveCrests();
    static Crest crestFor(const db::Team& team);
    static QString kitColorOf(const db::Team& team);
    /// The matches the model builds from: in the phone layouts scoped by the query's scope.
    std::vector<db::Matche> scopedMatches(MatchLibraryScope scope) const;
    bool isShared(const std::string& matchId) const;
    void refreshInbox() const;
    /// The host's dialog offering a workspace of the sport; false at once without a host.
    QFuture<bool> askSportWorkspace(const std::string& sportId);
    /// True when cloud features are out of reach; the reason then shows as a notice.
    bool refusedOffline();
    const MatchLibraryItem* itemOf(const QString& matchId) const;
    void runAction(const QString& matchId, QFuture<void> write, std::function<void()> after,
                   const std::string& successText);
    QString errorText(const std::exception_ptr& error) const;
    /// The toast of a failed action: an error without a catalog text shows the generic one.
    QString actionErrorText(const std::exception_ptr& error) const;
    MatchLibraryQuery effectiveQuery(MatchLibraryQuery query) const;
    /// The chips in order, as (kind, label).
    std::vector<std::pair<QString, QString>> chips() const;
    void keepLayoutAndSet(const MatchLibraryQuery& next);
    void setFixturesBusy(bool busy);
    void importFixturesFrom(std::vector<import::SportsFixtureItem> remaining,
                            std::optional<std::string> lastId);

    ProviderContainer& _container;
    const LocalizationScope& _texts;
    Ports _ports;
    std::shared_ptr<const Clock> _clock;
    std::shared_ptr<MatchLibraryMemory> _memory;
    MatchLibraryQuery _query;
    bool _layoutChosen = false;
    bool _compactPhone = false;
    bool _phoneLandscape = false;
    bool _loading = true;
    QString _loadError;
    std::vector<db::Matche> _matches;
    std::vector<db::Matche> _sharedMatches;
    /// Match id to its sharer (nickname, display name); a later inbox entry replaces an earlier one.
    std::map<std::string, std::pair<std::string, std::string>> _sharers;
    bool _showShared = false;
    bool _sharedLoading = true;
    QString _sharedError;
    std::shared_ptr<QPromise<bool>> _pendingWorkspace;
    MatchLibraryCardList _sharedCards;
    MatchPrepCountMap _counts;
    std::vector<db::Team> _teams;
    /// The teams the library shows and filters by: the own teams, then those of shared matches.
    std::vector<db::Team> _libraryTeams;
    /// Team id to its crest, for the teams of `_libraryTeams`.
    std::map<std::string, Crest> _crests;
    std::optional<db::Team> _homeClub;
    MatchLibrarySnapshot _snapshot;
    MatchLibraryCardList _cards;
    MatchFixturePickerList _fixtures;
    bool _fixturesBusy = false;
    std::vector<ProviderSubscription> _held;
    std::vector<Subscription> _listening;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace corvane::matches
