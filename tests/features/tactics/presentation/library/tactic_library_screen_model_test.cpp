/*
 * Drives the library page's model against a temporary database, through a provider container with
 * its outside parts replaced. Rows written before or after open() reach the model through the
 * database's streams and are checked in the state it offers the page: header, filters, counts,
 * content and rails of cards. Some changes rebuild on the page's thread and others on a worker, so
 * a test has to wait with settle(), idle(), waitForCards() or waitUntil() before it reads a
 * result. Navigation is recorded, while questions and toasts arrive as signals, and a question is
 * answered by a further call.
 */
#include "features/tactics/presentation/library/tactic_library_screen_model.h"

#include <gtest/gtest.h>

#include "core/sync/sync_providers.h"

#include <QSignalSpy>
#include <QTimer>

#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "core/storage/shared_preferences.h"
#include "features/settings/data/board_preferences.h"
#include "features/tactics/data/repository/tactic_providers.h"
#include "features/tactics/presentation/library/tactic_library_boards.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics::testing {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::drainEvents;
using ::corvane::testing::waitUntil;

const Timestamp kLibraryStart = time::fromDatabaseSeconds(1'750'000'000);

class LibraryScreenModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open();
        await(database->insert(
            db::WorkspacesCompanion::insert("w1", "Club", "coach", kLibraryStart, kLibraryStart)));
        // The stored role stays owner in every test; the role a test passes to open() reaches the
        // model through the overridden access provider instead.
        await(database->setSetting("active_workspace_role", "owner"));
    }
    void TearDown() override {
        // The model is built on the container, so it goes first. The events still queued are then
        // run while the database and the fixture's other members exist.
        model.reset();
        container.reset();
        drainEvents();
    }

    // Returns once the row is written. The style, the tags and the field view are left unset, so a
    // test that filters by style has to update the row afterwards.
    void addTactic(const std::string& id, const std::string& name, const std::string& playType = "attack",
                   const std::string& category = "open_play") {
        await(database->insert(db::TacticsCompanion{.id = id,
                                                    .workspaceId = std::string("w1"),
                                                    .name = name,
                                                    .category = category,
                                                    .playType = playType,
                                                    .createdAt = kLibraryStart,
                                                    .updatedAt = kLibraryStart}));
    }

    // Rows added before this call are there for the model's first reads, and rows added after it
    // must arrive as changes. The container shares the fixture's database, so both sides see the
    // same data.
    void open(WorkspaceRole role = WorkspaceRole::owner) {
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appConfigProvider.overrideWithValue(AppConfig::fromValues("", "")),
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(role))),
            startupSessionProvider.overrideWithValue(
                Observable<StartupSession>(StartupSession{"u1", "Coach", false, true, true})),
            sharedPreferencesProvider.overrideWith(
                [](ProviderRef&) { return SharedPreferences::inMemory(); }),
            syncActivityProvider.overrideWithValue(activity),
        });
        // Work the container puts off runs from the Qt event loop. It does nothing until a test
        // lets that loop run, through drainEvents() or one of the waiting helpers.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        TacticLibraryScreenModel::Dependencies deps{*container};
        // The two ways to navigate are recorded apart: go replaces the library's location, while
        // push puts a page above it. Tests check which one was used as well as the path.
        deps.navigation.go = [this](const std::string& location) {
            gone.push_back(location);
        };
        deps.navigation.push = [this](const std::string& location) {
            pushed.push_back(location);
        };
        model = std::make_unique<TacticLibraryScreenModel>(std::move(deps));
        settle();
    }
    void settle() {
        // The worker answers in order, so once a job asked now has answered, every query asked
        // before it has too; twice, as a first value may open further streams.
        for (int round = 0; round < 2; ++round) {
            drainEvents();
            await(database->run([](db::DatabaseSession&) {}));
        }
        // An answer handled in one round may queue further work, so the loop is run several times
        // before the rebuild.
        for (int i = 0; i < 5; ++i) {
            drainEvents();
        }
        // Runs a waiting rebuild now rather than at its own time. A build on a worker may still be
        // under way after this; idle() waits for that as well.
        model->flushRebuild();
    }
    /// Settles, and waits until no build is worked out any more, not even one that will not be shown.
    void idle() {
        settle();
        // A failed ASSERT leaves only this helper, so the calling test goes on after the failure
        // is noted.
        ASSERT_TRUE(waitUntil([&] { return !model->building(); }));
    }
    /// Waits until the rails hold `count` cards in all.
    bool waitForCards(int count) {
        // The rebuild is flushed within the condition, so each look at the rails sees the newest
        // data that has arrived.
        return waitUntil([&] {
            model->flushRebuild();
            int cards = 0;
            for (const auto& rail : model->view().rails) {
                cards += static_cast<int>(rail.items.size());
            }
            // Rails are also empty before the first data is in, so without the loading check a
            // wait for 0 cards could end too early.
            return !model->content().loading && cards == count;
        });
    }

    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TacticLibraryScreenModel> model;
    // The navigation callbacks write to these two lists through the fixture. TearDown lets go of
    // the model before they are destroyed.
    std::vector<std::string> gone;
    std::vector<std::string> pushed;
    /// Shares its state with the container's value.
    Observable<SyncActivity> activity;
};

TEST_F(LibraryScreenModelTest, ACopyTheSyncKeptOfThisDevicesSideIsToldOnceByName) {
    // This copy is already in the state when the model starts, so it counts as known and must not
    // raise a toast.
    activity.set(SyncActivity{.forkCopies = {SyncForkCopy{"t0", "c0", "Old (this device)"}}});
    open();
    QSignalSpy toasts(model.get(), &TacticLibraryScreenModel::toastRequested);
    // The next state still holds the old copy beside the new one, so the model has to tell only
    // what was added to the list.
    SyncActivity next = activity.state();
    next.forkCopies.push_back(SyncForkCopy{"t1", "c1", "Press (this device)"});
    activity.set(next);
    // The list of copies stays the same and only the running flag changes, which must not tell the
    // second copy again.
    next.passRunning = true;
    activity.set(next);
    ASSERT_EQ(toasts.count(), 1) << "the copy made before the library was shown is not told again";
    EXPECT_EQ(toasts.at(0).at(0).toString(), QString::fromUtf8("This device's version was kept as “Press (this device)”."));
    EXPECT_FALSE(toasts.at(0).at(1).toBool());
}

TEST_F(LibraryScreenModelTest, AnEmptyWorkspaceOffersCreateToAWriterOnly) {
    for (WorkspaceRole role : {WorkspaceRole::owner, WorkspaceRole::viewer}) {
        SCOPED_TRACE(static_cast<int>(role));
        open(role);
        ASSERT_TRUE(waitForCards(0));
        EXPECT_EQ(model->content().emptyState, static_cast<int>(TacticLibraryEmptyState::noTactics));
        EXPECT_EQ(model->content().emptyTitle, "No tactics");
        EXPECT_EQ(model->content().offersCreate, role == WorkspaceRole::owner);
        EXPECT_EQ(model->header().viewOnly, role == WorkspaceRole::viewer);
        // There is nothing to tick in an empty library, so even the owner can't start a selection.
        EXPECT_FALSE(model->header().canSelect);
    }
}

TEST_F(LibraryScreenModelTest, RailsCountsAndCardsFollowTheDatabase) {
    addTactic("a1", "Press", "attack", "open_play");
    addTactic("a2", "Corner near post", "attack", "corners");
    addTactic("d1", "Low block", "defense", "open_play");
    open();
    // Two of the three rows are attack tactics, and the rails hold the open tab only. The defense
    // tactic shows in its tab's count but not among the cards or in the count text.
    ASSERT_TRUE(waitForCards(2));
    EXPECT_EQ(model->counts().attackCount, 2);
    EXPECT_EQ(model->counts().defenseCount, 1);
    EXPECT_EQ(model->counts().countText, "2 tactics · Showing 1–2");
    auto& rails = model->railsModel();
    ASSERT_EQ(rails.count(), 2);
    EXPECT_EQ(rails.data(rails.index(0), TacticLibraryRailsModel::HeaderRole).toString(),
              "OPEN PLAY  ·  1 tactic");
    TacticLibraryCardModel* cards = rails.cardsAt(0);
    // A card's texts are built when a view first asks for them, so filling the rail alone builds
    // none.
    EXPECT_EQ(cards->builtCells(), 0);
    EXPECT_EQ(cards->data(cards->index(0), TacticLibraryCardModel::TitleRole).toString(), "Press");
    EXPECT_TRUE(cards->data(cards->index(0), TacticLibraryCardModel::HighlightedRole).toBool());

    // Added while the page is open, this row must come in through the database's stream without
    // any call on the model.
    addTactic("a3", "Overload left", "attack", "open_play");
    ASSERT_TRUE(waitForCards(3));
    EXPECT_EQ(model->counts().countText, "3 tactics · Showing 1–3");

    model->setPlayType("defense");
    settle();
    EXPECT_EQ(model->content().currentType, "defense");
    // The same rails model is filled again for the other tab: two categories of attack give way to
    // the one of defense.
    EXPECT_EQ(rails.count(), 1);
}

TEST_F(LibraryScreenModelTest, ScrollingBuildsCellsWithoutRebuildingThePage) {
    addTactic("a1", "Press");
    addTactic("a2", "Overload");
    open();
    ASSERT_TRUE(waitForCards(2));
    settle();  // the last streams' first values may still be on their way
    const int rebuilds = model->rebuildCount();
    TacticLibraryCardModel* cards = model->railsModel().cardsAt(0);
    // Asks for each row's title as a view does when it scrolls the row into sight.
    for (int row = 0; row < cards->count(); ++row) {
        (void)cards->data(cards->index(row), TacticLibraryCardModel::TitleRole);
    }
    settle();
    // Building texts for a row must stay within the card model; if it set off a rebuild, scrolling
    // would work out the whole page again.
    EXPECT_EQ(model->rebuildCount(), rebuilds);
    EXPECT_GT(cards->builtCells(), 0);
}

TEST_F(LibraryScreenModelTest, TapOpensTheEditorAndTogglesTicksInSelectionMode) {
    addTactic("a1", "Press");
    addTactic("a2", "Overload");
    open();
    ASSERT_TRUE(waitForCards(2));
    model->tap("a1");
    // Above the library, so that back returns to it.
    EXPECT_EQ(pushed, std::vector<std::string>{"/tactics/a1"});
    EXPECT_TRUE(gone.empty());

    // From here a tap ticks the card instead of opening it, so the list of pushed pages must not
    // grow.
    model->startSelection();
    settle();
    EXPECT_TRUE(model->header().selectionMode);
    EXPECT_EQ(model->header().selectedText, "0 selected");
    model->tap("a1");
    settle();
    EXPECT_EQ(model->header().selectedCount, 1);
    EXPECT_EQ(pushed.size(), 1u);
    // Ticks all when some are missing and clears all when none are. With one of two ticked, the
    // first call gives 2 and the second gives 0.
    model->toggleSelectAll();
    settle();
    EXPECT_TRUE(model->header().allSelected);
    model->toggleSelectAll();
    settle();
    EXPECT_EQ(model->header().selectedCount, 0);
    // Going back first ends the selection and reports that the step was used up. The second call
    // finds nothing to end and gives false, which leaves the step to the page around it.
    EXPECT_TRUE(model->handleBack());
    settle();
    EXPECT_FALSE(model->header().selectionMode);
    EXPECT_FALSE(model->handleBack());
}

TEST_F(LibraryScreenModelTest, BulkArchiveAsksAndTheArchivedTacticsLeaveTheLibrary) {
    addTactic("a1", "Press");
    addTactic("a2", "Overload");
    addTactic("a3", "Switch");
    open();
    ASSERT_TRUE(waitForCards(3));
    QSignalSpy confirms(model.get(), &TacticLibraryScreenModel::confirmRequested);
    // Ticking a card starts the selection by itself, with no call to startSelection() before it.
    model->select("a1", true);
    model->select("a3", true);
    settle();
    model->archiveSelected();
    // Only the question has been asked so far. The two ticked tactics are archived after the
    // answer, and a2 is the one card left.
    ASSERT_EQ(confirms.count(), 1);
    EXPECT_EQ(confirms.at(0).at(0).toString(), "Archive tactics");
    model->answerConfirm(true);
    ASSERT_TRUE(waitForCards(1));
    // The selection ends once the bulk write has answered, which may come after the cards' rebuild.
    EXPECT_TRUE(waitUntil([&] { return !model->header().selectionMode; }));
}

TEST_F(LibraryScreenModelTest, TypingIsWorkedOutOffThePageAndTheLastKeystrokeWins) {
    // Numbers 0, 3, 6 and 9 are divisible by 3 and get "Wide overload", the other eight "Compact
    // block". A search for "wide" therefore leaves 4 of 12.
    for (int i = 0; i < 12; ++i) {
        addTactic("a" + std::to_string(i),
                  (i % 3 == 0 ? "Wide overload " : "Compact block ") + std::to_string(i));
    }
    open();
    ASSERT_TRUE(waitForCards(12));
    settle();
    // Taken after everything has settled, so a late first value can't be mistaken for a rebuild
    // that typing caused.
    const int rebuilds = model->rebuildCount();
    TacticLibraryCardModel* cards = model->railsModel().cardsAt(0);
    QSignalSpy shown(model.get(), &TacticLibraryScreenModel::searchChanged);
    // A keystroke changes the search and the counts only: the bindings on the filter bar and on
    // the rest of the content are not evaluated again.
    QSignalSpy counted(model.get(), &TacticLibraryScreenModel::countsChanged);
    QSignalSpy filtersTold(model.get(), &TacticLibraryScreenModel::filtersChanged);
    QSignalSpy contentTold(model.get(), &TacticLibraryScreenModel::contentChanged);
    QSignalSpy resets(cards, &QAbstractItemModel::modelReset);
    // A card that stays keeps its item and the texts built for it: nothing of it is copied or
    // built again on the page's thread.
    const auto itemOf = [&](const std::string& id) {
        return cards->itemAt(cards->rowOf(id));
    };
    const auto titleOf = [&](const std::string& id) {
        return cards->data(cards->index(cards->rowOf(id)), TacticLibraryCardModel::TitleRole).toString();
    };
    // The address tells whether the card still has the very same item; equal contents at another
    // address would mean that it was copied.
    const TacticLibraryItem* staying = itemOf("a0");
    EXPECT_EQ(titleOf("a0"), "Wide overload 0");
    // Three keys before the event loop runs: only the last text is shown, once.
    for (const char* typed : {"w", "wi", "wide"}) {
        model->setSearch(QString::fromLatin1(typed));
    }
    // The search text the model reports changes when its build is shown, so this waits for the
    // result and not just for the key to be taken.
    ASSERT_TRUE(waitUntil([&] { return model->search() == "wide"; }));
    drainEvents();
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(counted.count(), 1);
    EXPECT_EQ(model->counts().countText, "4 tactics · Showing 1–4");
    EXPECT_EQ(filtersTold.count(), 0);
    EXPECT_EQ(contentTold.count(), 0);
    EXPECT_EQ(model->rebuildCount(), rebuilds) << "the page's own rebuild did not run";
    EXPECT_EQ(cards->count(), 4);
    // Rows that no longer match are removed one by one. A model reset would make a view drop its
    // delegates and its place in the list.
    EXPECT_EQ(resets.count(), 0) << "the cards that stay keep their rows";
    EXPECT_EQ(itemOf("a0"), staying);
    EXPECT_EQ(titleOf("a0"), "Wide overload 0");
    // The title of a0 was read before the search and again just now, yet no cell counts as built,
    // so the second read used the text that was kept.
    EXPECT_EQ(cards->builtCells(), 0) << "the staying card's texts were kept";
    // Cleared again: the rows come back in their places.
    model->setSearch("");
    ASSERT_TRUE(waitUntil([&] { return cards->count() == 12; }));
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(model->rebuildCount(), rebuilds);
    EXPECT_EQ(itemOf("a0"), staying);
    EXPECT_EQ(titleOf("a1"), "Compact block 1");
    // A change of the tactic itself is a new card, however the page was built.
    await(database->update(db::TacticsCompanion{.name = std::string("Wide overload renamed")},
                           db::TacticsTable::id.equals(std::string("a0"))));
    // A changed row comes through the page's own rebuild, which is flushed here at each try,
    // unlike the search results above.
    ASSERT_TRUE(waitUntil([&] {
        model->flushRebuild();
        return titleOf("a0") == "Wide overload renamed";
    }));
    EXPECT_NE(itemOf("a0"), staying);
}

/// The ids of the cards the rails show now, rail by rail.
std::vector<std::string> shownIds(TacticLibraryScreenModel& model) {
    // Follows the order on screen, rails first and then their rows, so a comparison checks the
    // order as well as the choice.
    std::vector<std::string> ids;
    for (int rail = 0; rail < model.railsModel().count(); ++rail) {
        TacticLibraryCardModel* cards = model.railsModel().cardsAt(rail);
        for (int row = 0; row < cards->count(); ++row) {
            ids.push_back(cards->itemAt(row)->tactic.id);
        }
    }
    return ids;
}

TEST_F(LibraryScreenModelTest, ATabAndAFilterChosenWhileASearchIsWorkedOutAreAllShownOnce) {
    addTactic("a1", "Wide overload");
    addTactic("d1", "Wide press", "defense");
    addTactic("d2", "Low block", "defense");
    addTactic("d3", "Wide trap", "defense");
    // Only d3 passes all three choices: a1 is on the other tab, d2 lacks "wide" in its name, and
    // d1 matches the search but has no style.
    await(database->update(db::TacticsCompanion{.style = std::string("direct")},
                           db::TacticsTable::id.equals(std::string("d3"))));
    open();
    ASSERT_TRUE(waitForCards(1));
    // Both counters are read next, so no build may be left that could raise them later.
    idle();
    const int rebuilds = model->rebuildCount();
    const int shown = model->shownBuilds();
    // Three changes before the page's loop runs: each is worked out on a worker, and the style is
    // chosen on the tab just picked, not on the one the rails still show.
    model->setSearch("wide");
    model->setPlayType("defense");
    // The argument is a row of the style menu, not an id.
    model->chooseStyle(2);  // direct
    EXPECT_TRUE(model->building());
    EXPECT_EQ(model->content().currentType, "attack") << "nothing is shown before its build";
    ASSERT_TRUE(waitUntil([&] { return !model->building() && model->content().currentType == "defense"; }));
    EXPECT_EQ(model->search(), "wide");
    EXPECT_EQ(model->filters().styleLabel, "Direct");
    EXPECT_EQ(shownIds(*model), std::vector<std::string>{"d3"});
    // Three changes asked for builds, but a result that a newer change has overtaken is dropped.
    // Shown one after the other, they would let the page flash through states nobody chose
    // together.
    EXPECT_EQ(model->shownBuilds(), shown + 1) << "the builds of the older changes are not shown";
    EXPECT_EQ(model->rebuildCount(), rebuilds) << "no change was built on the page's thread";
}

// The sheet's count is worked out on a worker: the show button keeps the figure it showed until the
// newest draft's count is in, and a count of a draft changed meanwhile never shows.
TEST_F(LibraryScreenModelTest, TheSheetShowsTheCountOfItsLastDraftAndKeepsItsFigureMeanwhile) {
    addTactic("a1", "Press");
    addTactic("a2", "Overload");
    addTactic("a3", "Switch");
    addTactic("d1", "Low block", "defense");
    // This leaves a2 and a3 mixed and, after the next update, a1 direct. The defense tactic is on
    // the other tab, so the sheet starts at 3 and not at 4.
    for (const char* id : {"a2", "a3"}) {
        await(database->update(db::TacticsCompanion{.style = std::string("mixed")},
                               db::TacticsTable::id.equals(std::string(id))));
    }
    await(database->update(db::TacticsCompanion{.style = std::string("direct")},
                           db::TacticsTable::id.equals(std::string("a1"))));
    open();
    ASSERT_TRUE(waitForCards(3));
    idle();
    // The caller owns the sheet it gets, so it is put in a unique_ptr at once and can be closed by
    // resetting it.
    auto sheet = std::unique_ptr<TacticLibraryFilterSheetModel>(model->openFilterSheet());
    EXPECT_FALSE(sheet->counting()) << "the opened draft is the page's query, counted already";
    EXPECT_EQ(sheet->sheet().showLabel, "Show 3 tactics");
    QStringList shown;
    // Notes the button's text at each change, so a figure that showed only for a moment is found
    // too.
    QObject::connect(sheet.get(), &TacticLibraryFilterSheetModel::sheetChanged,
                     [&] { shown.append(sheet->sheet().showLabel); });

    sheet->chooseStyle(2);  // direct: one
    ASSERT_TRUE(sheet->counting());
    EXPECT_EQ(sheet->sheet().styleLabel, "Direct");
    EXPECT_EQ(sheet->sheet().showLabel, "Show 3 tactics") << "the figure stays while it is counted";
    sheet->chooseStyle(3);  // mixed: two
    ASSERT_TRUE(waitUntil([&] { return !sheet->counting(); }));
    EXPECT_EQ(sheet->sheet().showLabel, "Show 2 tactics");
    // The entries come from choosing direct, choosing mixed and the last count coming in. The
    // count for direct would have read "Show 1 tactic", and it isn't among them.
    EXPECT_EQ(shown, (QStringList{"Show 3 tactics", "Show 3 tactics", "Show 2 tactics"}))
        << "the first draft's count was never shown";

    // A choice that leaves the draft as it is counts nothing; one that matches nothing reads 0.
    sheet->chooseStyle(3);
    EXPECT_FALSE(sheet->counting());
    sheet->chooseUsedIn(1);  // used in matches
    ASSERT_TRUE(waitUntil([&] { return !sheet->counting(); }));
    EXPECT_EQ(sheet->sheet().showLabel, "Show 0 tactics");

    // Show applies the draft while its count is still worked out; a sheet closed meanwhile takes
    // no late count.
    sheet->chooseUsedIn(0);
    ASSERT_TRUE(sheet->counting());
    sheet->apply();
    // Closed while its count is still being worked out, so the late result has to find the sheet
    // gone. The page itself must still take the draft, which leaves the two mixed tactics.
    sheet.reset();
    ASSERT_TRUE(waitForCards(2));
    EXPECT_EQ(model->filters().styleLabel, "Mixed");
    EXPECT_EQ(model->filters().usedLabel, "Used in");

    // Opened while the page still works out a search, the sheet counts the query it opened with.
    model->setSearch("over");
    ASSERT_TRUE(model->building());
    sheet.reset(model->openFilterSheet());
    EXPECT_TRUE(sheet->counting());
    // The sheet's count has its own wait, as it isn't tied to the page's build being shown.
    ASSERT_TRUE(waitUntil([&] { return !sheet->counting(); }));
    EXPECT_EQ(sheet->sheet().showLabel, "Show 1 tactic");
    drainEvents();
}

TEST_F(LibraryScreenModelTest, AFavouriteToggledWhileABuildRunsIsShown) {
    addTactic("a1", "Press");
    addTactic("a2", "Overload");
    open();
    ASSERT_TRUE(waitForCards(2));
    idle();
    TacticLibraryCardModel* cards = model->railsModel().cardsAt(0);
    const auto itemOf = [&](const std::string& id) {
        return cards->itemAt(cards->rowOf(id));
    };
    const TacticLibraryItem* other = itemOf("a1");
    QSignalSpy resets(cards, &QAbstractItemModel::modelReset);
    // Starts a build from the data as it is now. The favourite is toggled after that, so showing
    // the finished build must not put the old star back.
    model->setListLayout(true);
    ASSERT_TRUE(model->building());
    model->toggleFavorite("a2");
    const auto favourite = [&](const std::string& id) {
        return cards->data(cards->index(cards->rowOf(id)), TacticLibraryCardModel::FavoriteRole).toBool();
    };
    ASSERT_TRUE(waitUntil([&] { return !model->building() && model->content().listLayout; }));
    drainEvents();
    EXPECT_FALSE(model->building());
    EXPECT_TRUE(favourite("a2"));
    EXPECT_FALSE(favourite("a1"));
    // The rows are updated, not made again: the other card keeps its item.
    EXPECT_EQ(resets.count(), 0);
    // Only the toggled card may change; the same address for a1 shows that its item wasn't made
    // again.
    EXPECT_EQ(itemOf("a1"), other);
    // And back, while the layout changes again.
    model->setListLayout(false);
    model->toggleFavorite("a2");
    ASSERT_TRUE(waitUntil([&] { return !model->building() && !model->content().listLayout; }));
    drainEvents();
    EXPECT_FALSE(favourite("a2"));
}

TEST_F(LibraryScreenModelTest, TicksAndTheirCountsShowWithoutABuild) {
    for (int i = 0; i < 6; ++i) {
        // Makes a0 to a3 attack and a4 and a5 defense, so the open tab holds four cards and the
        // other one two.
        addTactic("a" + std::to_string(i), "Press " + std::to_string(i), i < 4 ? "attack" : "defense");
    }
    open();
    ASSERT_TRUE(waitForCards(4));
    idle();
    const int shown = model->shownBuilds();
    TacticLibraryCardModel* cards = model->railsModel().cardsAt(0);
    const auto ticked = [&](const std::string& id) {
        return cards->data(cards->index(cards->rowOf(id)), TacticLibraryCardModel::SelectedRole).toBool();
    };
    model->select("a1", true);
    // A tick changes neither which cards are shown nor their order, so it must not send the
    // library back to a worker.
    EXPECT_FALSE(model->building());
    ASSERT_TRUE(waitUntil([&] { return model->header().selectedCount == 1; }));
    EXPECT_TRUE(model->header().selectionMode);
    EXPECT_TRUE(ticked("a1"));
    model->toggleSelectAll();
    ASSERT_TRUE(waitUntil([&] { return model->header().allSelected; }));
    EXPECT_EQ(model->header().selectedCount, 4) << "the visible tab's cards only";
    EXPECT_TRUE(ticked("a3"));
    model->toggleSelectAll();
    ASSERT_TRUE(waitUntil([&] { return model->header().selectedCount == 0; }));
    EXPECT_FALSE(ticked("a1"));
    // Ticking, selecting all and clearing have all happened by now, and none of them put a new
    // build on the page.
    EXPECT_EQ(model->shownBuilds(), shown);
    // A tab switch while ticking: the ticks stay with their ids, the count with the visible tab.
    model->select("a5", true);
    // The ticks fall on both sides of the switch: a5 before it, while its tab is still hidden, and
    // a4 after it. Both belong to defense, so the header must show 2, which is all of that tab.
    model->setPlayType("defense");
    model->select("a4", true);
    ASSERT_TRUE(waitUntil([&] { return !model->building() && model->content().currentType == "defense"; }));
    drainEvents();
    EXPECT_EQ(model->header().selectedCount, 2);
    EXPECT_TRUE(model->header().allSelected);
}

// The library's items hold no players: a card's board is read for the cards shown, while they are
// shown, and follows the database; a tactic let go of is dropped but for a few kept to show at once.
TEST_F(LibraryScreenModelTest, ACardsBoardIsReadWhileItIsHeldAndFollowsItsEdits) {
    addTactic("a1", "Press");
    addTactic("a2", "Overload");
    // The display order runs against the ids: p0 gets 2, p1 gets 1 and p2 gets 0. Sorted by it
    // they read p2, p1, p0, which neither the ids nor the order of writing would give.
    for (int p = 0; p < 3; ++p) {
        await(database->insert(db::TacticPlacementsCompanion{.id = "a1-p" + std::to_string(p),
                                                             .tacticId = std::string("a1"),
                                                             .canonicalX = 0.2 * (p + 1),
                                                             .canonicalY = 0.5,
                                                             .displayOrder = 2 - p,
                                                             .createdAt = kLibraryStart,
                                                             .updatedAt = kLibraryStart}));
    }
    open();
    ASSERT_TRUE(waitForCards(2));
    // A card that stays through a build for another reason keeps its item.
    TacticLibraryCardModel* cards = model->railsModel().cardsAt(0);
    const TacticLibraryItem* before = cards->itemAt(cards->rowOf("a1"));
    model->setSearch("press");
    ASSERT_TRUE(waitUntil([&] { return !model->building() && cards->count() == 1; }));
    EXPECT_EQ(cards->itemAt(0), before);

    // Takes a way to watch one tactic's board by its id and the number of boards to keep after
    // they are let go of. One is enough here to show which of two is dropped.
    TacticLibraryBoards boards(
        [repository = container->read(tacticRepositoryProvider)](const std::string& id) {
            return repository->watchLibraryBoard(id);
        },
        1);
    QSignalSpy changed(&boards, &TacticLibraryBoards::boardChanged);
    // Holds are counted, as two cards could show the same tactic, so this one needs two releases.
    boards.hold("a1");
    boards.hold("a1");
    boards.hold("gone");
    EXPECT_TRUE(boards.busy());
    EXPECT_EQ(boards.board("a1"), nullptr) << "read on the database's worker, not in place";
    ASSERT_TRUE(waitUntil([&] { return !boards.busy(); }));
    ASSERT_NE(boards.board("a1"), nullptr);
    std::vector<std::string> order;
    for (const db::TacticPlacement& placement : boards.board("a1")->placements) {
        order.push_back(placement.id);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a1-p2", "a1-p1", "a1-p0"})) << "in display order";
    // An empty board and a null one differ: null means that there is nothing to show yet, while a
    // tactic that doesn't exist has been read and found without players.
    ASSERT_NE(boards.board("gone"), nullptr);
    EXPECT_TRUE(boards.board("gone")->placements.empty()) << "a missing tactic shows the pitch alone";

    // An edit made elsewhere (the editor) reaches the held board.
    changed.clear();
    await(database->update(db::TacticPlacementsCompanion{.canonicalX = 0.9},
                           db::TacticPlacementsTable::id.equals(std::string("a1-p0"))));
    ASSERT_TRUE(waitUntil([&] { return changed.count() > 0; }));
    EXPECT_EQ(changed.takeFirst().at(0).toString(), "a1");
    // The edited placement a1-p0 has the highest display order, so it is the last in the list.
    EXPECT_DOUBLE_EQ(boards.board("a1")->placements.back().canonicalX, 0.9);

    // Held twice, let go twice; then kept (one at most here), still following the database, and
    // shown at once when held again.
    boards.release("a1");
    EXPECT_NE(boards.board("a1"), nullptr);
    boards.release("gone");
    boards.release("a1");
    EXPECT_EQ(boards.heldCount(), 0u);
    EXPECT_EQ(boards.keptCount(), 1u);
    // A board that is kept but not held isn't given out, even though it is still there and up to
    // date.
    EXPECT_EQ(boards.board("a1"), nullptr);
    // Written while nobody holds the board. If keeping it stopped the watching, the next hold
    // would show the old position, 0.9.
    await(database->update(db::TacticPlacementsCompanion{.canonicalX = 0.1},
                           db::TacticPlacementsTable::id.equals(std::string("a1-p0"))));
    settle();
    boards.hold("a1");
    ASSERT_NE(boards.board("a1"), nullptr);
    // The kept board is there at once, with no new read on the worker.
    EXPECT_FALSE(boards.busy());
    EXPECT_DOUBLE_EQ(boards.board("a1")->placements.back().canonicalX, 0.1) << "kept current";
    // Dropped earlier from the single kept place, this one has to be read again, which makes the
    // boards busy.
    boards.hold("gone");
    EXPECT_TRUE(boards.busy()) << "gone was let go of before the last one kept";
}

TEST_F(LibraryScreenModelTest, ChipsAndFilterMenusChangeTheQuery) {
    addTactic("a1", "Press");
    open();
    ASSERT_TRUE(waitForCards(1));
    // The argument is a row of the side menu, and choosing the current row again clears the side.
    // Its label then goes back to the filter's name and its chip disappears.
    model->chooseSide(1);  // own
    settle();
    EXPECT_EQ(model->filters().sideLabel, "Own");
    ASSERT_EQ(model->filters().chipLabels.size(), 1);
    EXPECT_EQ(model->filters().chipLabels.at(0), "Side · Own");
    model->chooseSide(1);  // the current side again clears it
    settle();
    EXPECT_EQ(model->filters().sideLabel, "Side");
    EXPECT_TRUE(model->filters().chipLabels.isEmpty());

    model->setSearch("nothing like it");
    settle();
    // The library has a tactic but the search leaves none, which is a different empty state from a
    // library without tactics.
    EXPECT_EQ(model->content().emptyState, static_cast<int>(TacticLibraryEmptyState::noMatch));
    model->setListLayout(true);
    // Clears the search and also takes the list layout back, unlike the filter sheet's reset,
    // which keeps the layout.
    model->clearFilters();
    settle();
    EXPECT_EQ(model->content().emptyState, 0);
    EXPECT_FALSE(model->content().listLayout);
}

TEST_F(LibraryScreenModelTest, ASwipeAnsweredWithCancelKeepsTheCardAndAYesRemovesIt) {
    addTactic("a1", "Press");
    addTactic("a2", "Overload");
    open();
    ASSERT_TRUE(waitForCards(2));
    QSignalSpy confirms(model.get(), &TacticLibraryScreenModel::confirmRequested);
    QSignalSpy answers(model.get(), &TacticLibraryScreenModel::swipeAnswered);
    // The flag picks the action: false asks to delete and true asks to archive. Either way the
    // card waits for the answer.
    model->swipe("a1", false);
    ASSERT_EQ(confirms.count(), 1);
    EXPECT_EQ(confirms.at(0).at(0).toString(), "Delete tactic");
    model->answerConfirm(false);
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 1; }));
    // The second value tells the swiped card whether it goes; false lets it slide back into place.
    EXPECT_FALSE(answers.at(0).at(1).toBool());
    settle();
    EXPECT_EQ(model->counts().countText, "2 tactics · Showing 1–2");

    model->swipe("a1", true);
    ASSERT_EQ(confirms.count(), 2);
    EXPECT_EQ(confirms.at(1).at(0).toString(), "Archive tactic");
    model->answerConfirm(true);
    ASSERT_TRUE(waitUntil([&] { return answers.count() == 2; }));
    EXPECT_TRUE(answers.at(1).at(1).toBool());
    // The archived tactic leaves through the database's stream, so the card is waited for apart
    // from the answer to the swipe.
    ASSERT_TRUE(waitForCards(1));
}

TEST_F(LibraryScreenModelTest, APendingFieldViewIsAppliedByATapAndAnUnknownOneIsIgnored) {
    addTactic("a1", "Press");
    db::FieldView view{};
    view.id = "v1";
    view.workspaceId = "w1";
    view.sportId = "football";
    view.name = "Corner A";
    view.isActive = true;
    view.createdAt = kLibraryStart;
    view.updatedAt = kLibraryStart;
    await(database->insertRow(view));
    open();
    ASSERT_TRUE(waitForCards(1));

    // No field view has this id, so no banner appears and the tap opens the editor above the
    // library as usual.
    model->setApplyView("nope");
    settle();
    EXPECT_EQ(model->header().applyViewBanner, "");
    model->tap("a1");
    EXPECT_EQ(pushed, std::vector<std::string>{"/tactics/a1"});

    model->setApplyView("v1");
    // The view's name comes from the database, so the banner may take a few turns of the loop to
    // appear.
    ASSERT_TRUE(waitUntil([&] {
        model->flushRebuild();
        return !model->header().applyViewBanner.isEmpty();
    }));
    EXPECT_EQ(model->header().applyViewBanner, "Select a tactic to apply Corner A");
    QSignalSpy toasts(model.get(), &TacticLibraryScreenModel::toastRequested);
    model->tap("a1");
    // Applying replaces the library's location, which drops the pending view.
    ASSERT_TRUE(waitUntil([&] { return gone.size() == 1; }));
    EXPECT_EQ(gone.back(), "/tactics/a1");
    ASSERT_EQ(toasts.count(), 1);
    EXPECT_EQ(toasts.at(0).at(0).toString(), "View applied to tactic");
    // Reads the column straight from the table, so the check covers what was stored and not what
    // the model says.
    const auto rows =
        await(database->customSelect("SELECT preferred_field_view_id FROM tactics WHERE id = 'a1'"));
    EXPECT_EQ(rows.front().text("preferred_field_view_id"), "v1");
}

TEST_F(LibraryScreenModelTest, AViewerCannotSelectOrDelete) {
    addTactic("a1", "Press");
    open(WorkspaceRole::viewer);
    ASSERT_TRUE(waitForCards(1));
    QSignalSpy confirms(model.get(), &TacticLibraryScreenModel::confirmRequested);
    // For a writer the first call would start a selection and the second would ask about deleting.
    // For a viewer both must do nothing.
    model->longPress("a1");
    model->cardAction("a1", "delete");
    settle();
    EXPECT_FALSE(model->header().selectionMode);
    EXPECT_EQ(confirms.count(), 0);
}

TEST_F(LibraryScreenModelTest, ANewTacticCopiesTheStoredBoardDefaultsOfTheMomentItIsCreated) {
    addTactic("a1", "Press");
    open();
    ASSERT_TRUE(waitForCards(1));
    // Differs from the defaults in two fields, so a new tactic that took plain defaults would fail
    // the comparison below.
    const models::MarkerAppearance appearance =
        models::MarkerAppearance{}.copyWith({.jerseyScale = 1.5, .showNames = false});
    BoardLayerVisibility layers;
    layers.showArrows = false;
    // Set while the page is open, as the settings screen would.
    container->read(settings::markerAppearanceProvider)->set(appearance);
    container->read(settings::boardLayerVisibilityProvider)->set(layers);

    QSignalSpy asked(model.get(), &TacticLibraryScreenModel::createRequested);
    model->create();
    // Creating only asks for a name and a type. The tactic is written after the answer, and its
    // editor is then pushed, which is the sign that the row exists.
    ASSERT_TRUE(waitUntil([&] { return asked.count() == 1; }));
    model->answerCreate("Overload", "attack");
    ASSERT_TRUE(waitUntil([&] { return !pushed.empty(); }));
    // The new id isn't known beforehand, so it is cut from the pushed path: "/tactics/abc" gives
    // "abc".
    const std::string id = pushed.back().substr(std::string("/tactics/").size());
    const auto created = await(
        database->customSelect("SELECT marker_appearance, layer_visibility FROM tactics WHERE id = ?", {id}));
    ASSERT_EQ(created.size(), 1u);
    EXPECT_EQ(models::MarkerAppearance::decode(created.front().text("marker_appearance")), appearance);
    EXPECT_EQ(BoardLayerVisibility::decode(created.front().text("layer_visibility")), layers);
    // The tactic that was there keeps its own (none).
    const auto kept = await(database->customSelect("SELECT marker_appearance FROM tactics WHERE id = 'a1'"));
    EXPECT_TRUE(kept.front().isNull("marker_appearance"));
}

TEST_F(LibraryScreenModelTest, PreviewsWearTheActiveTeamsKitsAndFollowThem) {
    addTactic("a1", "Press");
    open();
    ASSERT_TRUE(waitForCards(1));
    TacticLibraryCardModel* cards = model->railsModel().cardsAt(0);
    // Until a team exists the cards wear the built-in kits, so the change below can only come from
    // the new team.
    EXPECT_EQ(cards->kits(), TacticPreviewKits::of(teams::TeamKitLooks::builtIn()));

    db::TeamsCompanion team =
        db::TeamsCompanion::insert("t1", "football", "Rovers", kLibraryStart, kLibraryStart);
    team.workspaceId = std::string("w1");
    // A colour with full alpha is too large for a signed 32-bit number: 0xFF123456 is 4279383126,
    // above 2147483647. The columns therefore take 64 bits.
    team.kitColor = std::int64_t{0xFF123456};
    team.gkKitColor = std::int64_t{0xFF00AA00};
    team.oppositionKitColor = std::int64_t{0xFFAA0000};
    // Before the write: waiting for it runs the event loop, which may deliver the team already.
    QSignalSpy repaints(cards, &QAbstractItemModel::dataChanged);
    await(database->insert(team));
    ASSERT_TRUE(waitUntil([&] {
        model->flushRebuild();
        return cards->kits().own.primary == 0xFF123456u;
    }));
    EXPECT_EQ(cards->kits().ownGoalkeeper.primary, 0xFF00AA00u);
    EXPECT_EQ(cards->kits().opponent.primary, 0xFFAA0000u);
    // The team sets no kit for the opposing goalkeeper, so none is made up here; the preview then
    // dresses that player in the opponent's kit.
    EXPECT_FALSE(cards->kits().opponentGoalkeeper.has_value());
    // The kits aren't part of a card's row in the database, so the card model has to announce a
    // change itself or the pictures would keep the old colours.
    EXPECT_GE(repaints.count(), 1);
    const TacticPreviewKits dressed = cards->kits();
    // A team made later still dresses the cards of a rail made later.
    addTactic("c1", "Near post", "attack", "corners");
    ASSERT_TRUE(waitForCards(2));
    // The corners category adds a second rail, whose card model is new and hears of no change of
    // kits. It must be given the current ones when it is made.
    for (int rail = 0; rail < model->railsModel().count(); ++rail) {
        EXPECT_EQ(model->railsModel().cardsAt(rail)->kits(), dressed);
    }
}

}  // namespace
}  // namespace corvane::tactics::testing
