/*
 * Runs the whole screen model against a temporary database and a real provider container, with
 * navigation, the online check and the sharing actions replaced by callbacks that record their
 * calls. Own tactics come from the database and shared ones from two streams the test sets, one of
 * tactics and one of inbox entries naming the sharer. Changes travel through the event loop, so a
 * test calls open, publishes with share, then waits or settles before it reads the header,
 * content, view or card roles. The flags online and removeFails steer the callbacks and may change
 * after open.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTimer>
#include <algorithm>

#include "core/config/app_config.h"
#include "core/database/tables/all_tables.h"
#include "core/storage/shared_preferences.h"
#include "features/sharing/data/sharing_providers.h"
#include "features/tactics/presentation/library/tactic_library_screen_model.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/startup/startup_ports.h"
#include "tests/core/database/database_test_support.h"
#include "tests/features/tactics/shared_tactic.h"
#include "tests/support/workspace_values.h"

namespace corvane::tactics::testing {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::drainEvents;
using ::corvane::testing::waitUntil;

const Timestamp kSharedStart = time::fromDatabaseSeconds(1'750'000'000);

// Fills in the fixed time for the shared helper. The leading :: is needed because plain testing::
// in this namespace would mean corvane::tactics::testing.
db::Tactic sharedTactic(const std::string& id, const std::string& name) {
    return ::corvane::testing::sharedTactic(id, name, kSharedStart);
}

/// The tactics library with the two sharing streams held by the test in place of the sharing services.
class SharedTacticsLibraryTest : public ::testing::Test {
protected:
    using Tactics = sharing::StreamValue<std::vector<db::Tactic>>;
    using Inbox = sharing::StreamValue<std::vector<sharing::SharedContent>>;

    // The workspace goes in first because the tactic refers to "w1", and each insert is awaited
    // before the next step. "own" is the one row in the database; shared tactics never touch it.
    void SetUp() override {
        database = temp.open();
        await(database->insert(
            db::WorkspacesCompanion::insert("w1", "Club", "coach", kSharedStart, kSharedStart)));
        await(database->insert(db::TacticsCompanion{.id = std::string("own"),
                                                    .workspaceId = std::string("w1"),
                                                    .name = std::string("Press"),
                                                    .category = std::string("open_play"),
                                                    .playType = std::string("attack"),
                                                    .createdAt = kSharedStart,
                                                    .updatedAt = kSharedStart}));
    }
    // The model goes before the container it was built on. The last drain runs work that is still
    // queued, so it can't fire during a later test.
    void TearDown() override {
        model.reset();
        container.reset();
        drainEvents();
    }

    void open(bool phone) {
        // The stream overrides capture copies of the shared pointers, so a later set on the
        // fixture's stream reaches the same object the model listens to.
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appConfigProvider.overrideWithValue(AppConfig::fromValues("", "")),
            appDatabaseProvider.overrideWith([db = database](ProviderRef&) { return db; }),
            workspaceAccessProvider.overrideWithValue(
                WorkspaceAccessNotifier(::corvane::testing::workspaceAccessAs(WorkspaceRole::owner))),
            startupSessionProvider.overrideWithValue(
                Observable<StartupSession>(StartupSession{"u1", "Coach", false, true, true})),
            sharedPreferencesProvider.overrideWith(
                [](ProviderRef&) { return SharedPreferences::inMemory(); }),
            sharing::sharedTacticsProvider.overrideWith([t = shared](ProviderRef&) { return t; }),
            sharing::sharedTacticInboxProvider.overrideWith([i = inbox](ProviderRef&) { return i; }),
        });
        // Provider work is queued for a later turn of the event loop instead of running inside the
        // call that caused it, which is why tests must settle or wait before reading results.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
        TacticLibraryScreenModel::Dependencies deps{*container};
        deps.navigation.go = [this](const std::string& location) {
            gone.push_back(location);
        };
        // Reads the flag at the time of the call, so a test can go offline after the model is
        // built.
        deps.ensureOnline = [this] {
            return online;
        };
        deps.sharing.openShared = [this](std::string id, std::string sport, std::function<bool()> mounted) {
            // The model hands over a check of whether it is still there, and it must say yes while
            // the tap is being handled.
            EXPECT_TRUE(mounted());
            opened.emplace_back(std::move(id), std::move(sport));
        };
        deps.sharing.removeAccess = [this](std::string id) {
            // Recorded before the outcome is chosen, so a removal that fails is listed too.
            removed.push_back(id);
            return removeFails ? QtFuture::makeExceptionalFuture(
                                     std::make_exception_ptr(std::runtime_error("offline")))
                               : QtFuture::makeReadyFuture();
        };
        deps.sharing.refreshInbox = [this] {
            ++pulls;
        };
        model = std::make_unique<TacticLibraryScreenModel>(std::move(deps));
        // Set before the first settle, so the first view a test reads already has the right
        // layout.
        model->setLayoutClass(phone, false, false);
        settle();
    }
    void settle() {
        // Work run in one round may queue more, such as a stream update that leads to a rebuild,
        // so one drain isn't enough. The flush then applies a rebuild that is still pending.
        for (int i = 0; i < 5; ++i) {
            drainEvents();
        }
        model->flushRebuild();
    }
    /// Each listed tactic shared by Sam Reed ("sam").
    void share(std::vector<db::Tactic> tactics) {
        // The entries must be built first, because the tactics are moved into their stream below.
        // A tactic "s1" gets the entry "share-s1", and the two streams are joined by the tactic
        // id.
        std::vector<sharing::SharedContent> entries;
        for (const db::Tactic& tactic : tactics) {
            entries.push_back(
                {"share-" + tactic.id, tactic.id, sharing::PublicProfile{"u2", "sam", "Sam Reed"}});
        }
        shared->set(std::move(tactics));
        inbox->set(std::move(entries));
    }
    // Flushes first, so that polling it inside waitUntil sees the newest rows. Ids come in rail
    // order, so callers that don't care about order sort them.
    std::vector<std::string> libraryIds() {
        model->flushRebuild();
        std::vector<std::string> ids;
        for (const TacticLibraryScreenRail& rail : model->view().rails) {
            for (const auto& item : rail.items) {
                ids.push_back(item->tactic.id);
            }
        }
        return ids;
    }
    // Looks a card up by tactic id, so the checks don't depend on its row.
    QVariant cardRole(TacticLibraryCardModel& cards, const std::string& id, int role) {
        return cards.data(cards.index(cards.rowOf(id)), role);
    }

    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<Tactics> shared = std::make_shared<Tactics>(std::vector<db::Tactic>{});
    std::shared_ptr<Inbox> inbox = std::make_shared<Inbox>(std::vector<sharing::SharedContent>{});
    std::unique_ptr<ProviderContainer> container;
    std::unique_ptr<TacticLibraryScreenModel> model;
    std::vector<std::string> gone;
    std::vector<std::pair<std::string, std::string>> opened;
    std::vector<std::string> removed;
    bool online = true;
    bool removeFails = false;
    int pulls = 0;
};

TEST_F(SharedTacticsLibraryTest, OutsideThePhoneTheToggleSwapsInThePaneOfSharedTactics) {
    open(false);
    share({sharedTactic("s1", "Their press")});
    // Waits for the own row to arrive from the database; "s1" has been published by then and must
    // not show up beside it.
    ASSERT_TRUE(waitUntil([&] { return libraryIds() == std::vector<std::string>{"own"}; }));
    // Shared tactics never enter the desktop library.
    EXPECT_TRUE(model->header().showsScopeToggle);
    EXPECT_TRUE(model->header().canSelect);
    EXPECT_FALSE(model->content().inboxPane);

    model->setSharedScope(true);
    settle();
    // Turning the scope on asks for one refresh of the inbox.
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(model->header().sharedScope);
    EXPECT_TRUE(model->content().inboxPane);
    EXPECT_FALSE(model->header().canSelect);
    EXPECT_TRUE(model->view().visibleWritableIds.empty());
    // The pane has its own card model, apart from the rails, so it is filled even though the
    // library's selectable ids are empty.
    TacticLibraryCardModel& pane = model->inboxModel();
    ASSERT_EQ(pane.count(), 1);
    EXPECT_TRUE(cardRole(pane, "s1", TacticLibraryCardModel::SharedRole).toBool());
    // Giving back access is the one action offered; the own-card actions are absent.
    EXPECT_EQ(cardRole(pane, "s1", TacticLibraryCardModel::MenuIdsRole).toStringList(),
              QStringList{"remove_access"});
    EXPECT_EQ(cardRole(pane, "s1", TacticLibraryCardModel::FormRole).toInt(),
              static_cast<int>(TacticLibraryCardForm::desktopList));
    EXPECT_FALSE(cardRole(pane, "s1", TacticLibraryCardModel::LongPressSelectsRole).toBool());
    // The pane's cards carry no sharer.
    EXPECT_EQ(cardRole(pane, "s1", TacticLibraryCardModel::SharedByNameRole).toString(), "");

    // A tap opens it through its sport's workspace, football without a view or a known sport.
    model->tap("s1");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front(), (std::pair<std::string, std::string>{"s1", "football"}));
    // Opening a shared tactic goes through the sharing callback and not through plain navigation.
    EXPECT_TRUE(gone.empty());

    // Choosing the shared scope again pulls nothing more; switching back shows the library as it was.
    model->setSharedScope(true);
    model->setSharedScope(false);
    settle();
    EXPECT_EQ(pulls, 1);
    EXPECT_FALSE(model->content().inboxPane);
    EXPECT_EQ(libraryIds(), std::vector<std::string>{"own"});
}

// Nothing is published, so both streams keep the empty lists they were made with. The pane must
// still show, with its texts, rather than fall back to the library.
TEST_F(SharedTacticsLibraryTest, ThePaneSaysWhenNothingIsShared) {
    open(false);
    model->setSharedScope(true);
    settle();
    EXPECT_TRUE(model->content().inboxPane);
    EXPECT_TRUE(model->content().inboxEmpty);
    EXPECT_EQ(model->content().inboxEmptyTitle, "Nothing shared with you");
    EXPECT_EQ(model->content().inboxEmptyMessage, "Tactics others share will show up here.");
}

TEST_F(SharedTacticsLibraryTest, OnPhonesTheScopeMergesOwnAndSharedTacticsOnce) {
    open(true);
    // "own" is also shared with the user: it shows once, as the own row, yet marked shared.
    share({sharedTactic("s1", "Their press"), sharedTactic("own", "Press")});
    ASSERT_TRUE(waitUntil([&] { return libraryIds().size() == 2; }));
    EXPECT_FALSE(model->header().showsScopeToggle);
    // Both tactics sit in the first rail, so its card model holds every card this test looks at.
    TacticLibraryCardModel& cards = *model->railsModel().cardsAt(0);
    EXPECT_TRUE(cardRole(cards, "s1", TacticLibraryCardModel::SharedRole).toBool());
    // Name and nickname come from the inbox entry's profile, not from the tactic row.
    EXPECT_EQ(cardRole(cards, "s1", TacticLibraryCardModel::SharedByNameRole).toString(), "Sam Reed");
    EXPECT_EQ(cardRole(cards, "s1", TacticLibraryCardModel::SharedByNicknameRole).toString(), "sam");
    EXPECT_EQ(cardRole(cards, "s1", TacticLibraryCardModel::MenuIdsRole).toStringList(),
              QStringList{"remove_access"});
    EXPECT_FALSE(cardRole(cards, "s1", TacticLibraryCardModel::SwipesRole).toBool());
    // Shared cards never join the selection, by long press, select all or a tap.
    EXPECT_TRUE(model->view().visibleWritableIds.empty());
    model->longPress("s1");
    settle();
    EXPECT_TRUE(model->state().selectedIds().empty());

    model->tap("s1");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().first, "s1");

    struct ScopeCase {
        TacticLibraryScope scope;
        std::vector<std::string> ids;
        int pulls;
    };
    // The cases run in this order on one model and pulls adds up: none for workspace, one on
    // moving to shared, a second on moving to all. Reordering them would change the expected
    // counts. "own" appears in the shared scope as well because it was shared too.
    for (const ScopeCase& c : {ScopeCase{TacticLibraryScope::workspace, {"own"}, 0},
                               ScopeCase{TacticLibraryScope::shared, {"own", "s1"}, 1},
                               ScopeCase{TacticLibraryScope::all, {"own", "s1"}, 2}}) {
        SCOPED_TRACE(static_cast<int>(c.scope));
        TacticLibraryQuery query = model->state().query();
        query.scope = c.scope;
        model->applyQuery(query);
        // A new scope listens anew: its rows arrive through the event loop.
        std::vector<std::string> ids;
        // The result is left unchecked because ids keeps the last list read, and the comparison
        // after the loop then shows it on a timeout.
        waitUntil([&] {
            ids = libraryIds();
            std::sort(ids.begin(), ids.end());
            return ids == c.ids;
        });
        EXPECT_EQ(ids, c.ids);
        EXPECT_EQ(pulls, c.pulls);
    }
}

// Sets the tactics stream and leaves the inbox empty, the state between two separate updates. The
// card must already count as shared; just the sharer's name is missing until the entry arrives.
TEST_F(SharedTacticsLibraryTest, APhoneTacticListedBeforeItsInboxEntryIsNotTheUsersToChange) {
    open(true);
    shared->set(std::vector<db::Tactic>{sharedTactic("s1", "Their press")});
    ASSERT_TRUE(waitUntil([&] { return libraryIds().size() == 2; }));
    TacticLibraryCardModel& cards = *model->railsModel().cardsAt(0);
    EXPECT_TRUE(cardRole(cards, "s1", TacticLibraryCardModel::SharedRole).toBool());
    EXPECT_EQ(cardRole(cards, "s1", TacticLibraryCardModel::SharedByNameRole).toString(), "");
    // "own" is selectable here, unlike in the merge test, because this time it isn't shared as
    // well.
    EXPECT_EQ(model->view().visibleWritableIds, std::vector<std::string>{"own"});
    // Own-card actions never reach a shared tactic.
    model->cardAction("s1", "delete");
    model->cardAction("s1", "clone");
    settle();
    EXPECT_TRUE(gone.empty());
}

TEST_F(SharedTacticsLibraryTest, RemoveAccessAsksForOnlineFeaturesAndShowsAFailure) {
    open(true);
    share({sharedTactic("s1", "Their press")});
    ASSERT_TRUE(waitUntil([&] { return libraryIds().size() == 2; }));
    // Created after the library has settled, so it counts toasts from the card actions below and
    // none from start-up.
    QSignalSpy toasts(model.get(), &TacticLibraryScreenModel::toastRequested);

    online = false;
    model->cardAction("s1", "remove_access");
    // The online check comes before the request, so while offline the removal callback isn't
    // reached at all.
    EXPECT_TRUE(removed.empty());

    online = true;
    model->cardAction("s1", "remove_access");
    // An own tactic has no access to give back.
    model->cardAction("own", "remove_access");
    // One entry after two actions: "s1" went through, "own" was ignored.
    EXPECT_EQ(removed, std::vector<std::string>{"s1"});
    settle();
    // A removal that succeeds is silent.
    EXPECT_EQ(toasts.count(), 0);

    removeFails = true;
    model->cardAction("s1", "remove_access");
    // The error arrives through the returned future, so the toast comes on a later turn of the
    // event loop and has to be waited for.
    ASSERT_TRUE(waitUntil([&] { return toasts.count() == 1; }));
    // The signal's second argument is true for this failure.
    EXPECT_TRUE(toasts.at(0).at(1).toBool());
}

}  // namespace
}  // namespace corvane::tactics::testing
