/*
 * Tests the model behind the roster screen against a real repository: its rows, selection, removal
 * and empty states. Players written through the repository fixture reach the model by way of a
 * watched roster, so row changes arrive asynchronously and the tests wait for them. Searching and
 * filtering narrow the listed rows, and both the selection count and bulk removal follow that
 * narrowed list.
 */
#include "features/roster/presentation/roster_screen_model.h"

#include <QSignalSpy>

#include "l10n/app_localizations.h"
#include "tests/features/roster/data/player_fixture.h"

namespace corvane::roster::testing {
namespace {

using ::corvane::testing::waitUntil;

class RosterScreenModelTest : public PlayerRepositoryTest {
protected:
    void SetUp() override {
        // The base set-up has to run first, because the players and the model below rely on the
        // repository it provides.
        PlayerRepositoryTest::SetUp();
        addPlayer("p9", "t1", 9);
        addPlayer("p4", "t1", 4);
        addPlayer("p0", "t1", std::nullopt);
        model = std::make_unique<RosterScreenModel>(
            RosterScreenModel::Options{repository, repository->watchRoster("t1"), "football", en.get()});
        // Rows come from a watch, so each test starts only once all three have arrived.
        ASSERT_TRUE(waitUntil([&] { return model->players()->count() == 3; }));
    }

    std::vector<std::string> listed() const {
        std::vector<std::string> shown;
        for (const auto& row : model->players()->rows()) {
            shown.push_back(row.playerId);
        }
        return shown;
    }

    // Declared before the model, which receives a raw pointer to it, so that it is destroyed after
    // the model.
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    std::unique_ptr<RosterScreenModel> model;
};

TEST_F(RosterScreenModelTest, RowsCarryTheirMetaLineAndTheSelectionCountsOnlyListedPlayers) {
    // The players were added as 9, 4 and no number, but they are listed by number with the
    // unnumbered one last.
    EXPECT_EQ(listed(), (std::vector<std::string>{"p4", "p9", "p0"}));
    EXPECT_EQ(model->players()->rows()[1].meta, "#9 · CM");
    // Without a shirt number the meta line is just the position label, with no \"#\" part or
    // separator.
    EXPECT_EQ(model->players()->rows()[2].meta, model->players()->rows()[2].positionLabel);

    model->longPress("p9");
    model->toggleSelected("p4");
    EXPECT_TRUE(model->selecting());
    EXPECT_EQ(model->selectedCount(), 2);
    model->setQuery("9");  // only p9 wears a 9
    EXPECT_EQ(model->selectedCount(), 1);
    // The search hides p4 but does not deselect it: both ids stay in the state, while the count
    // covers only those still listed.
    EXPECT_EQ(model->state().selectedIds.size(), 2u);

    // Back while selecting leaves selection mode, not the page.
    EXPECT_TRUE(model->interceptBack());
    EXPECT_FALSE(model->selecting());
    EXPECT_EQ(model->selectedCount(), 0);
    // With selection mode already left, a second back press is not consumed and the page may
    // handle it.
    EXPECT_FALSE(model->interceptBack());
}

TEST_F(RosterScreenModelTest, ARowLeavesOnlyOnceItsArchiveCommitted) {
    QSignalSpy finished(model.get(), &RosterScreenModel::removalFinished);
    QSignalSpy errors(model.get(), &RosterScreenModel::errorShown);

    setRole("viewer");
    model->removePlayer("p9");
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 1; }));
    // The second signal argument tells whether the removal succeeded; a refused one still
    // finishes, with false and one error message.
    EXPECT_EQ(finished.at(0).at(1).toBool(), false);
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors.at(0).at(0).toString(), "You can view this workspace but cannot make changes.");
    ::corvane::testing::drainEvents();
    // Checked after draining events, so a row removed too early would already be missing here.
    EXPECT_EQ(listed(), (std::vector<std::string>{"p4", "p9", "p0"}));

    setRole("editor");
    model->removePlayer("p9");
    ASSERT_TRUE(waitUntil([&] { return finished.count() == 2; }));
    EXPECT_EQ(finished.at(1).at(1).toBool(), true);
    // The finished signal and the shorter list arrive separately, so each needs its own wait.
    ASSERT_TRUE(waitUntil([&] { return model->players()->count() == 2; }));
    EXPECT_TRUE(player("p9").isArchived);
}

TEST_F(RosterScreenModelTest, RemovingTheSelectionArchivesOnlyListedPlayersThenLeavesSelection) {
    model->startSelection();
    // Selects all three players; the search that follows leaves only p0 listed, and the count
    // drops from 3 to 1.
    model->toggleSelectAll();
    model->setQuery("Player p0");
    EXPECT_EQ(model->selectedCount(), 1);
    model->removeSelection();
    // Removal runs asynchronously, and leaving selection mode marks its end, so the archive flags
    // are read only after this.
    ASSERT_TRUE(waitUntil([&] { return !model->selecting(); }));
    EXPECT_TRUE(player("p0").isArchived);
    EXPECT_FALSE(player("p4").isArchived);
    EXPECT_FALSE(player("p9").isArchived);
}

}  // namespace
}  // namespace corvane::roster::testing

namespace corvane::roster::testing {
namespace {

TEST_F(RosterScreenModelTest, TheEmptyStatesSayWhatToDoNext) {
    // A null message means the text is not checked, whereas an empty action is a real expectation
    // that no action is offered.
    struct Case {
        const char* name;
        std::function<void(RosterScreenModel&)> arrange;
        const char* title;
        const char* message;
        const char* action;
    };
    const std::vector<Case> cases{
        {"filter hides all", [](RosterScreenModel& m) { m.setFilter(RosterPositionFilter::line("GK")); },
         "No matching players", nullptr, "clearFilter"},
        {"search hides all", [](RosterScreenModel& m) { m.setQuery("nobody"); }, "No matching players",
         "No players match that search.", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model per case keeps one case's filter or search out of the next.
        RosterScreenModel m(
            RosterScreenModel::Options{repository, repository->watchRoster("t1"), "football", en.get()});
        // Without this wait a count of zero could simply mean that the rows had not arrived yet,
        // rather than that the filter or search hid them.
        ASSERT_TRUE(waitUntil([&] { return m.players()->count() == 3; }));
        c.arrange(m);
        EXPECT_EQ(m.players()->count(), 0);
        EXPECT_EQ(m.emptyTitle().toStdString(), c.title);
        if (c.message != nullptr) {
            EXPECT_EQ(m.emptyMessage().toStdString(), c.message);
        }
        EXPECT_EQ(m.emptyAction().toStdString(), c.action);
    }

    // A team without players: the import is offered only when linked, online and writable.
    RosterScreenModel empty(
        RosterScreenModel::Options{repository, repository->watchRoster("t2"), "football", en.get()});
    ::corvane::testing::drainEvents();
    EXPECT_EQ(empty.emptyTitle(), "Build your squad");
    EXPECT_EQ(empty.emptyAction(), "add");
    // Linking alone switches the action to import, which shows that the model starts out online
    // and writable.
    empty.setLinked(true);
    EXPECT_EQ(empty.emptyAction(), "import");
    EXPECT_EQ(empty.emptyActionLabel(), "Import squad");
    empty.setOnline(false);
    EXPECT_EQ(empty.emptyMessage(),
              "Connect to the internet to use this. You can still add players manually.");
    // Being offline rules out the import but not adding by hand, so the action falls back to
    // \"add\".
    EXPECT_EQ(empty.emptyAction(), "add");
    empty.setCanWrite(false);
    // Without write access even adding is withdrawn, although the team is still linked.
    EXPECT_EQ(empty.emptyAction(), "");
    EXPECT_EQ(empty.title(), "Squad");
}

}  // namespace
}  // namespace corvane::roster::testing
