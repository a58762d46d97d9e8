/*
 * Runs the matches library model against a temporary database and a provider container whose
 * session, workspace access, sports proxy and shared matches are under the tests' control. Tests
 * store rows or share matches, wait until the provider streams have carried them into the model,
 * and then read cards, tabs, labels and signals back. The model's effects leave through a Ports
 * value, so navigation and card actions can be recorded or made to fail. Updates arrive through
 * the event loop, so a value read straight after a write may still be the old one.
 */
#include "features/matches/presentation/matches_library_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "features/authentication/data/session_provider.h"
#include "features/import/data/sports_proxy_provider.h"
#include "features/matches/data/match_providers.h"
#include "features/matches/presentation/match_library_card_rules.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "tests/core/database/database_test_support.h"
#include "tests/features/import/presentation/scripted_proxy.h"
#include "tests/features/matches/shared_with_me.h"
#include "tests/support/manual_clock.h"
#include "tests/support/refused_write_causes.h"

namespace corvane::matches {
namespace {

using namespace std::chrono_literals;
using ::corvane::testing::await;
using ::corvane::testing::waitUntil;

// One fixed "now" for the manual clock and the stored rows, so a kickoff at kLibraryNow + 48h is
// two days ahead whenever the tests run.
const Timestamp kLibraryNow = time::fromDatabaseSeconds(1'750'000'000);

TEST(MatchLibraryCardRules, MenusAndLayouts) {
    // The stored text and the derived status are set separately because they can differ: a stored
    // "upcoming" may show as ready or as in preparation, and the menus depend on which.
    const auto itemWith = [](const char* stored, MatchLibraryStatus status) {
        MatchLibraryItem item{};
        item.match.status = stored;
        item.status = status;
        return item;
    };
    using Entries = std::vector<std::string>;
    const MatchLibraryItem ready = itemWith("upcoming", MatchLibraryStatus::ready);
    // The results show what the three flags do: the last puts "share" in front, the middle one
    // replaces the whole menu with "remove_access", and with all of them off nothing is offered. A
    // match is not offered the state it already has, so the ready one lacks "ready".
    EXPECT_EQ(MatchLibraryCardRules::menuEntries(ready, true, false, false),
              (Entries{"done", "archive", "delete"}));
    EXPECT_EQ(MatchLibraryCardRules::menuEntries(itemWith("done", MatchLibraryStatus::completed), true, false,
                                                 true),
              (Entries{"share", "ready", "archive", "delete"}));
    EXPECT_EQ(MatchLibraryCardRules::menuEntries(itemWith("archived", MatchLibraryStatus::archived), true,
                                                 false, true),
              (Entries{"share", "restore", "delete"}));
    EXPECT_EQ(MatchLibraryCardRules::menuEntries(ready, true, true, true), (Entries{"remove_access"}));
    EXPECT_TRUE(MatchLibraryCardRules::menuEntries(ready, false, false, false).empty());
    EXPECT_EQ(MatchLibraryCardRules::statusKey(MatchLibraryStatus::inPreparation), "inPreparation");

    const MatchLibraryQuery grid;
    const MatchLibraryQuery list = grid.copyWith({.layout = MatchLibraryLayout::list});
    struct Case {
        MatchLibraryQuery query;
        bool chosen, compactPhone, landscape;
        MatchLibraryLayout shown;
    };
    // Until a layout is picked the device decides: a compact phone gets the list, landscape gets
    // the grid, and otherwise the query's own value stands. Once one is picked, the query wins
    // over both.
    const Case cases[] = {
        {grid, false, false, false, MatchLibraryLayout::grid},
        {grid, false, true, false, MatchLibraryLayout::list},  // an upright phone starts with the list
        {grid, true, true, false, MatchLibraryLayout::grid},   // until the user picks a layout
        {list, false, false, true, MatchLibraryLayout::grid},  // landscape starts with the grid
        {list, true, false, true, MatchLibraryLayout::list},
        {list, false, false, false, MatchLibraryLayout::list},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchLibraryCardRules::effectiveLayout(c.query, c.chosen, c.compactPhone, c.landscape),
                  c.shown);
    }
}

// Access to a single football workspace, the same "w1" that addTeam and addMatch write into, so
// only the role varies between tests.
WorkspaceAccess accessOf(WorkspaceRole role) {
    db::Workspace workspace{};
    workspace.id = "w1";
    workspace.name = "Club";
    workspace.sportId = "football";
    return WorkspaceAccess::resolve({{workspace, role, "active"}}, "w1");
}

// Supplies the model with English texts without touching any application-wide language setting.
// The model takes the scope by reference, so the scope has to outlive it.
struct EnglishTexts : LocalizationScope {
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    const AppLocalizations* localizations() const override { return en.get(); }
};

// Holds all that a model is built from. The overrides capture `this` and hand out the members, so
// the database is opened before the container is made. The container is declared after the
// database and the two notifiers, and is therefore destroyed before them.
class MatchesLibraryModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open();
        std::vector<ProviderOverride> overrides{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
            import::sportsProxyClientProvider.overrideWith([this](ProviderRef&) {
                return std::make_shared<std::shared_ptr<import::SportsProxyClient>>(proxy.client);
            }),
        };
        for (ProviderOverride& shared : sharedWithMe.overrides()) {
            overrides.push_back(std::move(shared));
        }
        container = std::make_unique<ProviderContainer>(std::move(overrides));
        // Provider work goes through a zero timer, so it runs only when the event loop turns. That
        // is why tests wait after a write before they read the model.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        // One club and one opponent exist before any model is built; model() and sharedModel()
        // wait for exactly these two.
        addTeam("club", "North Shore", "club");
        addTeam("rivals", "Rivers", "opponent");
    }
    // The venue is derived from the name, so "North Shore" gets "North Shore Park", which the
    // blank-match test reads back.
    void addTeam(const std::string& id, const std::string& name, const std::string& kind) {
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, "football", name, kLibraryNow, kLibraryNow);
        team.workspaceId = std::string("w1");
        team.kind = kind;
        team.venue = std::optional<std::string>(name + " Park");
        await(database->insert(team));
    }
    // The teams are fixed as club against rivals, and without the last argument the match has no
    // kickoff.
    void addMatch(const std::string& id, const std::string& status,
                  std::optional<Timestamp> kickoff = std::nullopt) {
        db::MatchesCompanion match =
            db::MatchesCompanion::insert(id, "club", "rivals", kLibraryNow, kLibraryNow);
        match.workspaceId = std::string("w1");
        match.status = status;
        match.kickoffAt = kickoff;
        await(database->insert(match));
    }
    // Returns a model that has settled: loading is over and both teams from SetUp have arrived. A
    // test that leaves a different number of teams in the workspace has to build its own model, as
    // this wait would fail.
    std::unique_ptr<MatchesLibraryModel> model() {
        auto made = std::make_unique<MatchesLibraryModel>(
            *container, texts,
            MatchesLibraryModel::repositoryPorts(*container,
                                                 [this](std::string to) { opened.push_back(to); }),
            clock);
        EXPECT_TRUE(waitUntil([&] { return !made->loading() && made->teamIds().size() == 2; }));
        return made;
    }
    // Card order is kept, so comparing the result checks the sorting as well as the membership.
    std::vector<std::string> cardIds(MatchesLibraryModel& library) const {
        std::vector<std::string> ids;
        for (const auto& card : library.cards()->cards()) {
            ids.push_back(card.matchId.toStdString());
        }
        return ids;
    }
    // Reads the row from the database and not from the model, so a test sees what was really
    // written.
    db::Matche stored(const std::string& id) {
        return await(
            database->selectSingle(db::Query<db::MatchesTable>().where(db::MatchesTable::id.equals(id))));
    }

    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    std::shared_ptr<WorkspaceAccessNotifier> access =
        std::make_shared<WorkspaceAccessNotifier>(accessOf(WorkspaceRole::owner));
    std::unique_ptr<ProviderContainer> container;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(kLibraryNow);
    EnglishTexts texts;
    std::vector<std::string> opened;
    import::testing::ScriptedProxy proxy;
    testing::SharedWithMe sharedWithMe;
};

/// A match of another user's workspace, one of its teams not on this device.
db::Matche sharedMatch(const std::string& id) {
    return testing::SharedWithMe::match(id, "club", "elsewhere", kLibraryNow);
}

// Replaces the ports for opening a shared match, refreshing the inbox, checking the connection and
// removing access. The other ports stay as repositoryPorts wired them, so own matches still go
// through the database.
class MatchesSharedScopeTest : public MatchesLibraryModelTest {
protected:
    std::unique_ptr<MatchesLibraryModel> sharedModel() {
        MatchesLibraryModel::Ports ports = MatchesLibraryModel::repositoryPorts(
            *container, [this](std::string to) { opened.push_back(to); });
        // Records the id and keeps the workspace question without asking it, so a test can put it
        // later, and more than once.
        ports.openShared = [this](std::string id, std::function<bool()> mounted,
                                  std::function<QFuture<bool>(std::string)> askForWorkspace) {
            EXPECT_TRUE(mounted());
            openedShared.push_back(id);
            askWorkspace = std::move(askForWorkspace);
        };
        ports.refreshInbox = [this] {
            ++refreshes;
        };
        ports.onlineRefusal = [this] {
            return refusal;
        };
        ports.removeAccess = [this](std::string id) {
            removed.push_back(id);
            return removeResult;
        };
        auto made = std::make_unique<MatchesLibraryModel>(*container, texts, std::move(ports), clock);
        EXPECT_TRUE(waitUntil([&] { return !made->loading() && made->teamIds().size() == 2; }));
        return made;
    }
    std::vector<std::string> sharedIds(MatchesLibraryModel& library) const {
        std::vector<std::string> ids;
        for (const auto& card : library.sharedCards()->cards()) {
            ids.push_back(card.matchId.toStdString());
        }
        return ids;
    }
    // Replaces the whole shared list: sharing an empty vector takes the earlier matches away.
    void share(std::vector<db::Matche> matches) { sharedWithMe.share(std::move(matches)); }

    std::vector<std::string> openedShared;
    /// The last open's offer of a workspace of the match's sport.
    std::function<QFuture<bool>(std::string)> askWorkspace;
    std::vector<std::string> removed;
    int refreshes = 0;
    // Empty while online. The value is the key of a message and not its text: the notice shows the
    // catalog's wording.
    std::optional<std::string> refusal;
    // Succeeds by default; a test puts a failed future here to reach the error path.
    QFuture<void> removeResult = QtFuture::makeReadyFuture();
};

TEST_F(MatchesSharedScopeTest, OutsideThePhoneTheToggleShowsThePaneOfSharedMatchesOnly) {
    addMatch("m1", "draft");
    auto library = sharedModel();
    share({sharedMatch("s1")});
    ASSERT_TRUE(waitUntil([&] { return library->sharedCards()->rowCount() == 1; }));
    // The library itself keeps the own matches; the pane lists the shared ones.
    EXPECT_EQ(cardIds(*library), std::vector<std::string>{"m1"});
    EXPECT_FALSE(library->sharedPane());

    library->setShowShared(true);
    EXPECT_TRUE(library->sharedPane());
    // Turning the pane on asks for exactly one refresh; building the model and receiving the share
    // asked for none.
    EXPECT_EQ(refreshes, 1);
    EXPECT_EQ(library->emptyState(), "");
    const MatchLibraryCardList::Card& card = library->sharedCards()->cards().front();
    EXPECT_TRUE(card.shared);
    EXPECT_FALSE(card.featured);
    EXPECT_EQ(card.title, "North Shore vs Away");  // a team not on this device stays missing
    EXPECT_EQ(card.statusKey, "draft");
    EXPECT_EQ(card.progressText, "0 of 5 tasks ready");
    EXPECT_EQ(card.menuEntries, QStringList{"remove_access"});
    EXPECT_EQ(card.sharedByName, "Sam Reed");
    EXPECT_EQ(card.sharedByNickname, "sam");
    // Once the other side's team reaches this device, the card names it.
    db::TeamsCompanion away =
        db::TeamsCompanion::insert("elsewhere", "football", "Elsewhere FC", kLibraryNow, kLibraryNow);
    away.workspaceId = std::string("w2");
    await(database->insert(away));
    ASSERT_TRUE(waitUntil(
        [&] { return library->sharedCards()->cards().front().title == "North Shore vs Elsewhere FC"; }));

    // The same open() chooses the way by the match: a shared one goes to the openShared port, an
    // own one to its plain path.
    library->open("s1");
    EXPECT_EQ(openedShared, std::vector<std::string>{"s1"});
    EXPECT_TRUE(opened.empty());
    library->open("m1");
    EXPECT_EQ(opened, std::vector<std::string>{"/matches/m1"});

    share({});
    ASSERT_TRUE(waitUntil([&] { return library->sharedCards()->rowCount() == 0; }));
    // The own list still holds m1, so the empty state speaks for the pane on display and not for
    // the library.
    EXPECT_EQ(library->emptyState(), "shared");
    // The toggle is for the wide layouts: a phone scopes through the query instead.
    library->setCompactPhone(true);
    // The toggle set earlier is still on; the compact layout alone hides the pane.
    EXPECT_FALSE(library->sharedPane());
}

TEST_F(MatchesSharedScopeTest, OnPhonesTheScopeMergesOwnAndSharedMatchesOnce) {
    addMatch("m1", "draft");
    auto library = sharedModel();
    library->setCompactPhone(true);
    // The id m1 now arrives from both sides, as an own match and as a shared one. The merged list
    // must show it once, so two rows are expected and not three.
    db::Matche alsoOwn = sharedMatch("m1");
    alsoOwn.workspaceId = "w1";
    share({sharedMatch("s1"), alsoOwn});
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    EXPECT_EQ(cardIds(*library), (std::vector<std::string>{"m1", "s1"}));

    struct Case {
        MatchLibraryScope scope;
        std::vector<std::string> ids;
        int refreshes;
    };
    // The refresh count runs on from row to row: shared raises it to 1, workspace leaves it there,
    // and all raises it to 2.
    const Case cases[] = {
        {MatchLibraryScope::shared, {"s1", "m1"}, 1},
        {MatchLibraryScope::workspace, {"m1"}, 1},  // no pull for the own matches
        {MatchLibraryScope::all, {"m1", "s1"}, 2},
    };
    for (const Case& c : cases) {
        library->setScope(static_cast<int>(c.scope));
        EXPECT_EQ(cardIds(*library), c.ids) << static_cast<int>(c.scope);
        EXPECT_EQ(refreshes, c.refreshes) << static_cast<int>(c.scope);
        // The count for the current query has to agree with the cards that are shown, merged
        // duplicates included.
        EXPECT_EQ(library->resultCountOf(library->query()), static_cast<int>(c.ids.size()));
    }
    // A shared card offers only remove access and opens through the shared route, also the one
    // that is in the own list too.
    for (const auto& card : library->cards()->cards()) {
        EXPECT_TRUE(card.shared) << card.matchId.toStdString();
        EXPECT_EQ(card.menuEntries, QStringList{"remove_access"});
    }
    library->open("m1");
    EXPECT_EQ(openedShared, std::vector<std::string>{"m1"});
    EXPECT_TRUE(opened.empty());
}

TEST_F(MatchesSharedScopeTest, RemoveAccessShowsFailuresAndTheOfflineReasonAndNothingOnSuccess) {
    auto library = sharedModel();
    share({sharedMatch("s1")});
    QSignalSpy notices(library.get(), &MatchesLibraryModel::notice);
    library->removeAccess("s1");
    // First the port has to be called, then the finished future's follow-up has to run. Only after
    // both does a count of zero notices mean anything.
    ASSERT_TRUE(waitUntil([&] { return !removed.empty(); }));
    ::corvane::testing::drainEvents();
    EXPECT_EQ(notices.count(), 0);

    // From here on the port fails. The same id is asked for again, so `removed` grows to two
    // entries.
    removeResult = QtFuture::makeExceptionalFuture(std::make_exception_ptr(AppException("Server down")));
    library->removeAccess("s1");
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
    EXPECT_EQ(notices.takeFirst().at(0).toString(), "Server down");
    EXPECT_EQ(removed, (std::vector<std::string>{"s1", "s1"}));

    // Offline nothing is asked; the reason shows instead.
    refusal = "onlineRequiredMessage";
    library->removeAccess("s1");
    // No wait is needed: the refusal is checked before anything asynchronous starts, so the notice
    // is there when the call returns.
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.takeFirst().at(0).toString(),
              QString::fromStdString(std::string(texts.localizations()->onlineRequiredMessage())));
    EXPECT_EQ(removed.size(), 2u);
}

TEST_F(MatchesSharedScopeTest, SharingAnOwnCardAsksTheHostForTheDialogAndOfflineShowsTheReason) {
    addMatch("m1", "draft");
    auto library = sharedModel();
    // The match was stored before the model was built, so its card is present once loading has
    // ended.
    ASSERT_EQ(library->cards()->rowCount(), 1);
    EXPECT_EQ(library->cards()->cards().front().menuEntries.value(0), "share");
    QSignalSpy asked(library.get(), &MatchesLibraryModel::shareDialogRequested);
    QSignalSpy notices(library.get(), &MatchesLibraryModel::notice);
    // The model opens no dialog itself. It emits the match id and leaves the window to whoever is
    // connected to the signal.
    library->shareMatch("m1");
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.takeFirst().at(0).toString(), "m1");
    EXPECT_EQ(notices.count(), 0);

    refusal = "onlineRequiredMessage";
    library->shareMatch("m1");
    // The connection is checked first, so offline the dialog is not even requested.
    EXPECT_EQ(asked.count(), 0);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.takeFirst().at(0).toString(),
              QString::fromStdString(std::string(texts.localizations()->onlineRequiredMessage())));

    // A viewer manages nothing: no share either.
    access->set(accessOf(WorkspaceRole::viewer));
    // A changed role reaches cards that are already shown: their menus empty without a new model
    // being built.
    ASSERT_TRUE(waitUntil([&] { return library->cards()->cards().front().menuEntries.isEmpty(); }));
}

TEST_F(MatchesSharedScopeTest, AnOpenedSharedMatchOfASportWithoutWorkspaceAsksTheHostAndWaitsForIt) {
    auto library = sharedModel();
    share({sharedMatch("s1")});
    library->setShowShared(true);
    ASSERT_TRUE(waitUntil([&] { return library->sharedCards()->rowCount() == 1; }));

    // Without a host to show the offer, no workspace is made.
    library->open("s1");
    ASSERT_TRUE(askWorkspace);
    // Nothing is connected to the dialog signal yet, so the question is answered with false at
    // once. Otherwise the future would wait for an answer that nobody can give.
    QFuture<bool> unanswered = askWorkspace("hockey");
    ASSERT_TRUE(unanswered.isFinished());
    EXPECT_FALSE(unanswered.result());

    // The spy counts as a connected host, so it has to exist before the question is put again.
    QSignalSpy offered(library.get(), &MatchesLibraryModel::sportWorkspaceDialogRequested);
    QFuture<bool> created = askWorkspace("hockey");
    ASSERT_EQ(offered.count(), 1);
    EXPECT_EQ(offered.takeFirst().at(0).toString(), "hockey");
    EXPECT_FALSE(created.isFinished());
    // The answer settles the open question directly: the future is finished when this call
    // returns, without the event loop.
    library->answerSportWorkspace(true);
    ASSERT_TRUE(created.isFinished());
    EXPECT_TRUE(created.result());

    // A new offer answers an open one as dismissed, and so does a library that goes away.
    QFuture<bool> first = askWorkspace("hockey");
    QFuture<bool> second = askWorkspace("basketball");
    ASSERT_TRUE(first.isFinished());
    EXPECT_FALSE(first.result());
    // The future outlives the model it came from. Unless the destructor answers it, whoever waits
    // on it would never hear back.
    library.reset();
    ASSERT_TRUE(second.isFinished());
    EXPECT_FALSE(second.result());
}

TEST_F(MatchesLibraryModelTest, ASharedMatchOfASportWithoutWorkspaceOpensOnceTheOfferedOneIsMade) {
    // Another coach's hockey match between teams of theirs that reached this device.
    for (const char* id : {"ice1", "ice2"}) {
        // These teams belong to w2, so they stay out of the w1 library and model() still finds its
        // two teams.
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, "hockey", id, kLibraryNow, kLibraryNow);
        team.workspaceId = std::string("w2");
        await(database->insert(team));
    }
    db::MatchesCompanion match = db::MatchesCompanion::insert("s1", "ice1", "ice2", kLibraryNow, kLibraryNow);
    match.workspaceId = std::string("w2");
    await(database->insert(match));
    // The row is shared as it is stored, so its id leads to a real match whose teams give the
    // sport.
    sharedWithMe.share({stored("s1")});
    // Holding the subscription keeps the sport provider active while the loop waits for its value.
    // With "hockey" known beforehand, open() has a sport that the football workspace does not
    // cover.
    ProviderSubscription sport = container->listen<MatchSportId>(matchSportIdProvider("s1"));
    ASSERT_TRUE(waitUntil([&] { return container->read(matchSportIdProvider("s1"))->state() == "hockey"; }));

    // model() leaves the openShared port as repositoryPorts made it, so this test runs the whole
    // path: open, offer, answer, navigation.
    auto library = model();
    library->setShowShared(true);
    QSignalSpy offered(library.get(), &MatchesLibraryModel::sportWorkspaceDialogRequested);
    library->open("s1");
    ASSERT_TRUE(waitUntil([&] { return offered.count() == 1; }));
    EXPECT_EQ(offered.at(0).at(0).toString(), "hockey");
    ::corvane::testing::drainEvents();
    // Draining the queue first gives a premature navigation the chance to show up; nothing may
    // open while the offer is unanswered.
    EXPECT_TRUE(opened.empty());
    library->answerSportWorkspace(true);
    ASSERT_TRUE(waitUntil([&] { return !opened.empty(); }));
    EXPECT_EQ(opened, std::vector<std::string>{"/matches/s1"});

    // Dismissed, the offer opens nothing.
    library->open("s1");
    // The test only answers and creates no hockey workspace, so the second open has to offer one
    // again.
    ASSERT_TRUE(waitUntil([&] { return offered.count() == 2; }));
    library->answerSportWorkspace(false);
    ::corvane::testing::drainEvents();
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(MatchesSharedScopeTest, ThePaneShowsTheSharedMatchesReadingFailureInPlaceOfItsList) {
    auto library = sharedModel();
    library->setShowShared(true);
    share({sharedMatch("s1")});
    ASSERT_TRUE(waitUntil([&] { return library->sharedCards()->rowCount() == 1; }));
    EXPECT_EQ(library->sharedError(), "");

    sharedWithMe.fail(std::make_exception_ptr(AppException("Server down")));
    ASSERT_TRUE(waitUntil([&] { return library->sharedError() == "Server down"; }));
    // Neither the empty state nor a spinner: the error alone.
    EXPECT_EQ(library->emptyState(), "");
    EXPECT_FALSE(library->sharedLoading());

    share({});
    ASSERT_TRUE(waitUntil([&] { return library->sharedError().isEmpty(); }));
    // A new value clears the error, and as the value is an empty list the empty state comes back.
    EXPECT_EQ(library->emptyState(), "shared");
    sharedWithMe.load();
    ASSERT_TRUE(waitUntil([&] { return library->sharedLoading(); }));
    // While loading it is not known whether the list is empty, so no empty state is claimed.
    EXPECT_EQ(library->emptyState(), "");
    // The library's own list ignores the pane's failure.
    library->setShowShared(false);
    sharedWithMe.fail(std::make_exception_ptr(AppException("Server down")));
    // With the pane off, the empty state is that of the own library, which has no matches in this
    // test.
    EXPECT_EQ(library->emptyState(), "library");
}

TEST_F(MatchesLibraryModelTest, CardsTabsAndEmptyStatesFollowTheStreamsAndTheQuery) {
    auto library = model();
    EXPECT_EQ(library->emptyState(), "library");
    EXPECT_EQ(library->countText(), "0 matches");

    addMatch("m1", "upcoming", kLibraryNow + 48h);
    addMatch("m2", "archived");
    // The archived match raises the count of its tab but stays out of the default list, hence one
    // card for two stored matches.
    ASSERT_TRUE(waitUntil([&] {
        return library->cards()->rowCount() == 1 &&
               library->tabCount(static_cast<int>(MatchLibraryTab::archived)) == 1;
    }));
    const MatchLibraryCardList::Card& card = library->cards()->cards().front();
    EXPECT_EQ(card.title, "North Shore vs Rivers");
    EXPECT_EQ(card.homeCode, "NS");
    // The stored status is "upcoming", but with 1 of 5 tasks ready the card derives in
    // preparation. That is why its menu still offers "ready" further down.
    EXPECT_EQ(card.statusKey, "inPreparation");
    EXPECT_EQ(card.statusLabel, "In preparation");
    EXPECT_EQ(card.progressText, "1 of 5 tasks ready");
    EXPECT_TRUE(card.showsProgress);
    EXPECT_TRUE(card.featured);
    EXPECT_EQ(card.kindLabel, "FRIENDLY MATCH");
    EXPECT_EQ(card.menuEntries, (QStringList{"share", "ready", "done", "archive", "delete"}));
    EXPECT_EQ(library->tabCount(static_cast<int>(MatchLibraryTab::archived)), 1);
    // One match takes the singular, and the archived one is not counted while its tab is closed.
    EXPECT_EQ(library->countText(), "1 match");
    EXPECT_EQ(library->filterTeamNames(), (QStringList{"North Shore", "Rivers"}));

    library->setSearch("nobody");
    // Matches exist but none passes the search, so the state is "filtered"; "library" is kept for
    // having none at all.
    EXPECT_EQ(library->emptyState(), "filtered");
    library->resetQuery();
    EXPECT_EQ(library->emptyState(), "");
    library->setTab(static_cast<int>(MatchLibraryTab::completed));
    // The only match outside the archive is in preparation, so the completed tab is empty because
    // of the filter.
    EXPECT_EQ(library->emptyState(), "filtered");
    library->setTab(static_cast<int>(MatchLibraryTab::archived));
    EXPECT_EQ(cardIds(*library), (std::vector<std::string>{"m2"}));
    EXPECT_EQ(library->cards()->cards().front().menuEntries, (QStringList{"share", "restore", "delete"}));

    // An upright phone shows the list until a layout is picked (typing and tabs pick none);
    // clearing keeps that choice.
    library->setCompactPhone(true);
    EXPECT_EQ(library->layout(), "list");
    library->setTab(static_cast<int>(MatchLibraryTab::all));
    library->setSearch("north");
    EXPECT_EQ(library->layout(), "list");
    library->setSearch("");
    // The query's default is the grid already, so the choice has to be remembered apart from the
    // value. Judging by the value alone, the phone would go on showing the list.
    library->chooseLayout("grid");
    EXPECT_EQ(library->layout(), "grid");
    library->resetQuery();
    EXPECT_EQ(library->layout(), "grid");
}

TEST_F(MatchesLibraryModelTest, EachCardCarriesBothSidesCrestsAndMarksAMissingTeam) {
    QTemporaryDir dir;
    const QString local = dir.filePath(QStringLiteral("north.png"));
    // Makes an empty file: the model needs the path to exist, not a readable picture.
    QFile(local).open(QIODevice::WriteOnly);
    db::TeamsCompanion logos{};
    logos.logoPath = std::optional<std::string>("w1/north.png");
    logos.localLogoPath = std::optional(local.toStdString());
    // The top byte is alpha and is dropped for the card: 0xFF0A7A3D becomes "#0A7A3D".
    logos.kitColor = std::int64_t{0xFF0A7A3D};
    await(database->update(logos, db::TeamsTable::id.equals("club")));
    db::TeamsCompanion stored{};
    stored.logoPath = std::optional<std::string>("w1/rivers.png");
    // This path names a file that is never made, so the away crest has to fall back to the stored
    // path.
    stored.localLogoPath = std::optional<std::string>(dir.filePath(QStringLiteral("gone.png")).toStdString());
    await(database->update(stored, db::TeamsTable::id.equals("rivals")));
    addMatch("both", "draft");
    // No team has the id "ghost", so the away side is missing altogether, which is a different
    // case from a team whose crest file is gone.
    db::MatchesCompanion awayGone = db::MatchesCompanion::insert("away-gone", "club", "ghost", kLibraryNow, kLibraryNow);
    awayGone.workspaceId = std::string("w1");
    await(database->insert(awayGone));
    auto library = model();
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    for (const MatchLibraryCardList::Card& card : library->cards()->cards()) {
        SCOPED_TRACE(card.matchId.toStdString());
        // The device's copy while it exists; the stored path once it is gone.
        EXPECT_TRUE(card.hasHome);
        EXPECT_EQ(card.homeLogo, local);
        EXPECT_EQ(card.homeKitColor, "#0A7A3D");
        EXPECT_EQ(card.homeName, "North Shore");
        if (card.matchId == "both") {
            EXPECT_TRUE(card.hasAway);
            EXPECT_EQ(card.awayLogo, "w1/rivers.png");
        } else {
            EXPECT_FALSE(card.hasAway);
            EXPECT_EQ(card.awayLogo, "");
            EXPECT_EQ(card.awayName, "Away");
        }
    }
}

TEST_F(MatchesLibraryModelTest, ArchiveRestoreAndDeleteReportTheirOutcome) {
    // The repository restores by the real clock: a kickoff ahead of it.
    addMatch("m1", "draft", SystemClock::shared()->now() + 48h);
    auto library = model();
    QSignalSpy notices(library.get(), &MatchesLibraryModel::notice);
    QSignalSpy done(library.get(), &MatchesLibraryModel::actionDone);
    EXPECT_EQ(library->archiveMessage("m1"),
              "Archive North Shore vs Rivers? You can restore it from Archived.");

    library->archiveMatch("m1");
    // Each action ends with one actionDone whether it worked or not, so the running count tells
    // when its results can be read. The second argument of the signal is the success flag.
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_TRUE(done.at(0).at(1).toBool());
    EXPECT_EQ(notices.at(0).at(0).toString(), "Match archived.");
    // A successful archive moves to the tab where the card now is; restoring goes back to the tab
    // of all matches.
    EXPECT_EQ(library->tab(), static_cast<int>(MatchLibraryTab::archived));
    EXPECT_EQ(stored("m1").status, "archived");

    library->restoreMatch("m1");
    ASSERT_TRUE(waitUntil([&] { return done.count() == 2; }));
    EXPECT_EQ(library->tab(), static_cast<int>(MatchLibraryTab::all));
    // The match began as "draft", so restoring does not bring the old status back: with its
    // kickoff ahead it becomes "upcoming".
    EXPECT_EQ(stored("m1").status, "upcoming");

    // Mark as ready stores "upcoming" whatever the match derives.
    library->markCompleted("m1");
    ASSERT_TRUE(waitUntil([&] { return done.count() == 3; }));
    EXPECT_EQ(stored("m1").status, "done");

    // A refused write keeps the card and says why.
    await(database->setSetting("active_workspace_role", "viewer"));
    library->deleteMatch("m1");
    ASSERT_TRUE(waitUntil([&] { return done.count() == 4; }));
    EXPECT_FALSE(done.at(3).at(1).toBool());
    EXPECT_EQ(notices.last().at(0).toString(), "You can view this workspace but cannot make changes.");
    EXPECT_EQ(stored("m1").deletedAt, std::nullopt);
    await(database->removeSetting("active_workspace_role"));
    library->deleteMatch("m1");
    ASSERT_TRUE(waitUntil([&] { return done.count() == 5; }));
    EXPECT_EQ(notices.last().at(0).toString(), "Match deleted.");
    // The card goes once the change has come back through the stream, which can be later than
    // actionDone, hence another wait.
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 0; }));
}

TEST_F(MatchesLibraryModelTest, TheBlankMatchStoresNoneForBlankTextsAndOpensTheMatch) {
    auto library = model();
    // True means that both a club and an opponent exist, and the two defaults below are filled
    // from them.
    EXPECT_TRUE(library->prepareBlank());
    EXPECT_EQ(library->defaultTeamA(), "club");
    EXPECT_EQ(library->defaultTeamB(), "rivals");
    EXPECT_EQ(library->venueOf("club"), "North Shore Park");
    EXPECT_FALSE(library->canImportFixtures());

    // A kickoff of -1 means none, which makes the match a draft. The competition of two spaces is
    // stored as no value, and " Park " loses its outer spaces.
    library->createBlank("club", "rivals", "  ", " Park ", -1);
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    // The new id is known only from the route that was opened, so it is cut out from behind
    // "/matches/".
    const db::Matche blank = stored(opened[0].substr(std::string("/matches/").size()));
    EXPECT_EQ(blank.status, "draft");
    EXPECT_EQ(blank.competition, std::nullopt);
    EXPECT_EQ(blank.venue, "Park");

    const qint64 kickoff = library->kickoffOf(2026, 3, 7, -1, 0);  // time picker dismissed: 20:00
    // Comparing only the last five characters leaves the wording of the date out of the check.
    EXPECT_EQ(library->kickoffLabel(kickoff).right(5), "20:00");
    EXPECT_EQ(library->kickoffLabel(-1), "Kickoff");
    library->createBlank("club", "rivals", "Cup", "", kickoff);
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 2; }));
    // With a kickoff the new match is stored as "upcoming", where the one without was a draft.
    EXPECT_EQ(stored(opened[1].substr(std::string("/matches/").size())).status, "upcoming");

    QSignalSpy notices(library.get(), &MatchesLibraryModel::notice);
    library->createBlank("club", "club", "", "", -1);
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
    EXPECT_EQ(notices.at(0).at(0).toString(), "Pick two different teams.");
    // The refused pair opened nothing, so the count stays at the two matches made before.
    EXPECT_EQ(opened.size(), 2U);
}

TEST_F(MatchesLibraryModelTest, ABlankMatchNeedsAClubAndAnOpponent) {
    await(database->customStatement("DELETE FROM teams WHERE kind = 'club'"));
    // Built by hand because model() waits for two teams and only the opponent is left. The
    // navigation port is empty, as no match is opened here.
    auto library = std::make_unique<MatchesLibraryModel>(
        *container, texts, MatchesLibraryModel::repositoryPorts(*container, {}), clock);
    ASSERT_TRUE(waitUntil([&] { return library->teamIds().size() == 1; }));
    QSignalSpy notices(library.get(), &MatchesLibraryModel::notice);
    EXPECT_FALSE(library->prepareBlank());
    EXPECT_EQ(notices.at(0).at(0).toString(), "Add a club and an opponent first.");
}

TEST_F(MatchesLibraryModelTest, TheFilterSheetEditsADraftThatOnlyItsShowButtonApplies) {
    addMatch("m1", "draft");
    addMatch("m2", "upcoming", kLibraryNow + 48h);
    auto library = model();
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    library->setSearch("north");

    // Closing without the show button: the library keeps its query.
    {
        // The caller owns the returned sheet, so leaving the block destroys it. The sheet edits
        // its own copy of the query, which is lost with it.
        std::unique_ptr<MatchLibraryFilterSheetModel> sheet(library->openFilterSheet());
        sheet->setScope(static_cast<int>(MatchLibraryScope::shared));
        // Index 0 is "All teams", so the teams themselves start at 1.
        sheet->chooseTeam(1);
        EXPECT_EQ(sheet->teamLabel(), "North Shore");
    }
    EXPECT_EQ(library->scope(), static_cast<int>(MatchLibraryScope::all));
    EXPECT_EQ(library->teamId(), "");

    std::unique_ptr<MatchLibraryFilterSheetModel> sheet(library->openFilterSheet());
    EXPECT_EQ(sheet->teamOptions(), (QStringList{"All teams", "North Shore", "Rivers"}));
    // The chips add up to 1 although two matches are shown: the draft m1 belongs to none of the
    // four states, while "Show 2 matches" counts it.
    EXPECT_EQ(sheet->statusChips(), (QStringList{"Prep 1", "Ready 0", "Done 0", "Archived 0"}));
    EXPECT_EQ(sheet->showLabel(), "Show 2 matches");

    // The chip counts stay; the show button follows the draft. The selected chip toggles off.
    sheet->toggleTab(static_cast<int>(MatchLibraryTab::ready));
    EXPECT_EQ(sheet->showLabel(), "Show 0 matches");
    EXPECT_EQ(sheet->statusChips().front(), "Prep 1");
    // The first call moves the selection from ready to in preparation; the second hits the chip
    // that is now selected and falls back to all.
    sheet->toggleTab(static_cast<int>(MatchLibraryTab::inPreparation));
    sheet->toggleTab(static_cast<int>(MatchLibraryTab::inPreparation));
    EXPECT_EQ(sheet->tab(), static_cast<int>(MatchLibraryTab::all));

    // "Clear all" keeps the search text and the layout.
    sheet->setScope(static_cast<int>(MatchLibraryScope::shared));
    sheet->chooseDate(static_cast<int>(MatchLibraryDateFilter::upcoming));
    sheet->reset();
    EXPECT_EQ(sheet->scope(), static_cast<int>(MatchLibraryScope::all));
    EXPECT_EQ(sheet->draft().search, "north");
    EXPECT_EQ(sheet->dateLabel(), "Any date");

    sheet->chooseDate(static_cast<int>(MatchLibraryDateFilter::upcoming));
    sheet->chooseTeam(2);
    sheet->setSort(static_cast<int>(MatchLibrarySort::kickoff));
    // This call hands the draft over as a whole. The search text was copied into the draft on
    // opening, so it returns unchanged with the new filters.
    sheet->apply();
    EXPECT_EQ(library->date(), static_cast<int>(MatchLibraryDateFilter::upcoming));
    EXPECT_EQ(library->teamId(), "rivals");
    EXPECT_EQ(library->sort(), static_cast<int>(MatchLibrarySort::kickoff));
    EXPECT_EQ(library->search(), "north");
}

TEST_F(MatchesLibraryModelTest, ChipsNameTheActiveFiltersAndTheScopeOnlyInCompactLayouts) {
    addMatch("m1", "draft");
    auto library = model();
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 1; }));
    library->setTeamId("club");
    library->setDate(static_cast<int>(MatchLibraryDateFilter::past));
    library->setScope(static_cast<int>(MatchLibraryScope::workspace));
    // The workspace scope is set as well, but it gets no chip until the layout is compact.
    EXPECT_EQ(library->chipLabels(), (QStringList{"North Shore", "Past"}));
    library->setCompactPhone(true);
    EXPECT_EQ(library->chipLabels(), (QStringList{"North Shore", "Past", "Workspace"}));
    // Labels and kinds run in parallel: the kind at an index is what clearChip takes to remove the
    // label at the same index.
    EXPECT_EQ(library->chipKinds(), (QStringList{"team", "date", "scope"}));

    library->clearChip("scope");
    library->clearChip("date");
    EXPECT_EQ(library->chipLabels(), (QStringList{"North Shore"}));
    // A team no longer offered still filters but shows no chip.
    library->setTeamId("gone");
    EXPECT_TRUE(library->chipLabels().isEmpty());
    // The filter stays in force although its chip is hidden, and it can still be cleared by its
    // kind.
    EXPECT_EQ(library->teamId(), "gone");
    library->clearChip("team");
    EXPECT_EQ(library->teamId(), "");
}

namespace {

// Two fixtures of the linked club, as the sports-data service lists them.
constexpr const char* kUpcomingFixtures = R"({"response": [
  {"fixture": {"id": 70002, "date": "2030-08-17T15:00:00+00:00", "venue": {"name": "Shore Park"}},
   "league": {"id": 900, "name": "Coastal League"},
   "teams": {"home": {"id": 9001, "name": "North Shore"}, "away": {"id": 9002, "name": "Harbour United"}}},
  {"fixture": {"id": 70003, "date": "2030-08-24T15:00:00+00:00"},
   "league": {"name": " "},
   "teams": {"home": {"id": 9003, "name": "Hill Town"}, "away": {"id": 9001, "name": "North Shore"}}}]})";
// The scripted proxy's replies are keyed by path, so this has to match the model's request to the
// letter. The team number is the external id that the tests give to the club.
constexpr const char* kFixturesPath = "fixtures?team=9001&next=12";

}  // namespace

TEST_F(MatchesLibraryModelTest, PickedFixturesBecomeMatchesAndTheLastOneOpens) {
    // Only a club linked to an external source can look for fixtures, and the club from SetUp has
    // no such link.
    await(database->customStatement(
        "UPDATE teams SET external_source = 'api-sports', external_id = '9001' WHERE id = 'club'"));
    auto library = model();
    ASSERT_TRUE(waitUntil([&] { return library->canImportFixtures(); }));
    proxy.replies[kFixturesPath] = kUpcomingFixtures;
    QSignalSpy found(library.get(), &MatchesLibraryModel::fixturesFound);

    library->searchFixtures();
    ASSERT_TRUE(waitUntil([&] { return found.count() == 1; }));
    EXPECT_FALSE(library->fixturesBusy());
    // The library keeps one list object and refills it with each search, so this reference still
    // serves after the second search below.
    MatchFixturePickerList& rows = *library->fixtures();
    ASSERT_EQ(rows.count(), 2);
    const auto role = [&](int row, int kind) {
        return rows.data(rows.index(row), kind);
    };
    EXPECT_EQ(role(0, MatchFixturePickerList::titleRole).toString(), "North Shore vs Harbour United");
    // The expected kickoff is formatted by the library's own function, so the check holds in
    // whatever time zone the test runs.
    EXPECT_EQ(role(0, MatchFixturePickerList::subtitleRole).toString(),
              "Coastal League \u00B7 " + QString::fromStdString(MatchLibrary::kickoffLabel(
                                             time::parseIso8601("2030-08-17T15:00:00+00:00"))));
    // A blank competition leaves only the kickoff.
    EXPECT_FALSE(role(1, MatchFixturePickerList::subtitleRole).toString().contains(QStringLiteral("\u00B7")));
    EXPECT_FALSE(rows.anyChecked());

    // Nothing ticked imports nothing; the ticked ones come in, in list order, and the last opens.
    library->importPickedFixtures();
    // Leaving early with nothing ticked must not leave the busy flag set.
    EXPECT_FALSE(library->fixturesBusy());
    // Ticked in the order 1, 0, but imported in list order: fixture 70002 first and 70003 last, so
    // the match of 70003 is the one that opens.
    rows.toggle(1);
    rows.toggle(0);
    EXPECT_TRUE(rows.anyChecked());
    library->importPickedFixtures();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 1; }));
    const db::Matche last = stored(opened[0].substr(std::string("/matches/").size()));
    EXPECT_EQ(last.externalId, "70003");
    EXPECT_EQ(last.status, "upcoming");
    EXPECT_EQ(last.awayTeamId, "club");  // the linked club keeps its row
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));

    // A fixture imported before opens the match it became.
    library->searchFixtures();
    ASSERT_TRUE(waitUntil([&] { return found.count() == 2; }));
    // The new search has cleared the earlier ticks, so this call ticks row 1; had the tick
    // remained, it would be removed here.
    rows.toggle(1);
    library->importPickedFixtures();
    ASSERT_TRUE(waitUntil([&] { return opened.size() == 2; }));
    EXPECT_EQ(opened[1], opened[0]);
    // The second import found the existing match by its fixture and added no third card.
    EXPECT_EQ(library->cards()->rowCount(), 2);
}

TEST_F(MatchesLibraryModelTest, NoFixturesAndFailedSearchesOrImportsSaySo) {
    auto library = model();
    QSignalSpy notices(library.get(), &MatchesLibraryModel::notice);
    QSignalSpy found(library.get(), &MatchesLibraryModel::fixturesFound);

    // An unlinked club has no fixtures and nothing is asked.
    EXPECT_FALSE(library->canImportFixtures());
    library->searchFixtures();
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
    EXPECT_EQ(notices.at(0).at(0).toString(), "No upcoming fixtures found.");
    // The notice came without any request, which separates this case from the empty answer below,
    // where the service is asked.
    EXPECT_TRUE(proxy.paths.empty());

    await(database->customStatement(
        "UPDATE teams SET external_source = 'api-sports', external_id = '9001' WHERE id = 'club'"));
    // The club was linked after the model was built, so the change has to arrive through the
    // stream before a search can use it.
    ASSERT_TRUE(waitUntil([&] { return library->canImportFixtures(); }));
    proxy.replies[kFixturesPath] = R"({"response": []})";
    library->searchFixtures();
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 2; }));
    EXPECT_EQ(notices.at(1).at(0).toString(), "No upcoming fixtures found.");

    // Without a scripted reply the request fails, and a failure has its own text, unlike a search
    // that finds nothing.
    proxy.replies.clear();
    library->searchFixtures();
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 3; }));
    EXPECT_EQ(notices.at(2).at(0).toString(), "Sports search failed.");
    // Of the three searches so far none had a result, so fixturesFound was never emitted; each
    // ended in a notice.
    EXPECT_EQ(found.count(), 0);
    EXPECT_FALSE(library->fixturesBusy());

    // A refused import stops the run, opens nothing and says why.
    proxy.replies[kFixturesPath] = kUpcomingFixtures;
    library->searchFixtures();
    ASSERT_TRUE(waitUntil([&] { return found.count() == 1; }));
    library->fixtures()->toggle(0);
    // The role changes only after the search, so it is the import that gets refused.
    await(database->setSetting("active_workspace_role", "viewer"));
    library->importPickedFixtures();
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 4; }));
    EXPECT_EQ(notices.at(3).at(0).toString(), "You can view this workspace but cannot make changes.");
    EXPECT_TRUE(opened.empty());
    // The flag has to be released on the failure path too, or the library would stay busy after
    // one refused import.
    EXPECT_FALSE(library->fixturesBusy());
    await(database->removeSetting("active_workspace_role"));
}

// Each action of a card on each failure a repository raises, in English and German: the notice is
// the failure's catalog text (the generic one for an error without a code), never its message.
TEST_F(MatchesLibraryModelTest, AFailedCardActionSaysWhyInTheCoachsLanguage) {
    addMatch("m1", "draft");
    auto failures = ::corvane::testing::databaseFailuresAndTexts();
    // The exception's own message is "raw". A notice showing it would fail the comparison, which
    // expects the text that belongs to the code "same_teams".
    failures.push_back({std::make_exception_ptr(AppException("raw", "same_teams")), &AppLocalizations::errorSameTeams});
    // The ports below capture this variable by reference and read it when they are called. One set
    // of ports therefore serves each failure in turn, and the variable has to outlive the
    // libraries that use them.
    std::exception_ptr current;
    MatchesLibraryModel::Ports ports = MatchesLibraryModel::repositoryPorts(*container, {});
    const auto failedMatch = [&current](std::string) {
        return QtFuture::makeExceptionalFuture<db::Matche>(current);
    };
    ports.archive = failedMatch;
    ports.restore = failedMatch;
    ports.updateStatus = [&current](std::string, std::string) {
        return QtFuture::makeExceptionalFuture<db::Matche>(current);
    };
    ports.deleteMatch = [&current](std::string) { return QtFuture::makeExceptionalFuture<void>(current); };
    const std::function<void(MatchesLibraryModel&)> actions[] = {
        [](MatchesLibraryModel& library) { library.archiveMatch("m1"); },
        [](MatchesLibraryModel& library) { library.restoreMatch("m1"); },
        [](MatchesLibraryModel& library) { library.markCompleted("m1"); },
        [](MatchesLibraryModel& library) { library.deleteMatch("m1"); },
    };
    struct ChosenTexts : LocalizationScope {
        std::unique_ptr<AppLocalizations> chosen;
        const AppLocalizations* localizations() const override { return chosen.get(); }
    };
    for (const char* language : {"en", "de"}) {
        // Declared ahead of the library, so it is destroyed after it; the model reads its texts
        // through this object.
        ChosenTexts chosen;
        chosen.chosen = lookupAppLocalizations(Locale(language));
        // The ports are copied and not moved, because the second language needs them again.
        auto library = std::make_unique<MatchesLibraryModel>(*container, chosen, ports, clock);
        ASSERT_TRUE(waitUntil([&] { return !library->loading() && library->teamIds().size() == 2; }));
        QSignalSpy notices(library.get(), &MatchesLibraryModel::notice);
        QSignalSpy done(library.get(), &MatchesLibraryModel::actionDone);
        for (std::size_t f = 0; f < failures.size(); ++f) {
            current = failures[f].error;
            // Calls the failure's catalog method on the language of this pass, so the expected
            // text and the notice come from the same catalog.
            const std::string expected((chosen.chosen.get()->*failures[f].text)());
            for (std::size_t a = 0; a < std::size(actions); ++a) {
                SCOPED_TRACE(std::string(language) + " failure " + std::to_string(f) + " action " + std::to_string(a));
                // The spies go on counting through both inner loops, so each step compares with
                // counts taken just before its action.
                const qsizetype before = done.count();
                const qsizetype told = notices.count();
                actions[a](*library);
                ASSERT_TRUE(waitUntil([&] { return done.count() == before + 1; }));
                EXPECT_FALSE(done.last().at(1).toBool());
                // There is no separate wait for the notice: it has to be there by the time
                // actionDone has been seen, and only once.
                ASSERT_EQ(notices.count(), told + 1);
                EXPECT_EQ(notices.last().at(0).toString().toStdString(), expected);
            }
        }
        // After all the failed actions the card is still listed, so none of them took it away
        // ahead of the result.
        EXPECT_EQ(cardIds(*library), std::vector<std::string>{"m1"});
    }
}

}  // namespace
}  // namespace corvane::matches
