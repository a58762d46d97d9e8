// The match workspace's actions on a database that refuses their writes: each says why in the
// coach's language and leaves the match as it was stored.
#include <sqlite3.h>

#include "tests/features/matches/presentation/workspace/workspace_fixture.h"
#include "tests/support/failing_sqlite_vfs.h"
#include "tests/support/refused_write_causes.h"

namespace corvane::matches::workspace_testing {
namespace {

using ::corvane::testing::FailingSqliteWrites;

// The using-declarations make the fixture's protected members public, because the actions below
// are plain lambdas outside the class and reach them through a reference to the test.
class WorkspaceFailureTest : public WorkspaceTest {
public:
    void SetUp() override {
        // The shim must be the file layer before the database file is opened.
        ::corvane::testing::installFailingSqliteVfs();
        WorkspaceTest::SetUp();
    }
    using WorkspaceTest::drawn;
    using WorkspaceTest::finish;
    using WorkspaceTest::matchTactic;
    using WorkspaceTest::settle;
    using WorkspaceTest::state;
    using WorkspaceTest::ui;

    /// The match's stored rows that its actions write, as comparable text.
    std::string storedMatch() {
        std::string text;
        // The deleted_at column is part of the text, so a row that is only marked as deleted
        // changes the result although it still exists. Sorting by id keeps two reads of the same
        // rows equal as strings.
        for (const char* query :
             {"SELECT id || ' ' || ifnull(deleted_at, '-') AS line FROM matches ORDER BY id",
              "SELECT id || ' ' || ifnull(deleted_at, '-') AS line FROM match_tactics ORDER BY id",
              "SELECT id || ' ' || slot_id || ' ' || player_id AS line FROM match_assignments ORDER BY id"}) {
            for (const auto& row : ::corvane::testing::await(database->customSelect(query))) {
                text += row.text("line") + "; ";
            }
        }
        return text;
    }
};

// One user action, run with the fixture passed in, so the same table entry can be replayed on a
// freshly opened workspace for each language.
struct Action {
    const char* name;
    std::function<void(WorkspaceFailureTest&)> act;
};

TEST_F(WorkspaceFailureTest, EachFailedActionSaysWhyInTheCoachsLanguage) {
    const Action actions[] = {
        {"assign",
         [](WorkspaceFailureTest& t) {
             t.state->selectPlacement(*t.drawn("mt1-s2"));
             t.settle();
             ASSERT_TRUE(t.state->assignSlot());
             t.finish(t.state->onAssignSubmit(std::string("h2")));
         }},
        {"remove tactic", [](WorkspaceFailureTest& t) { t.finish(t.state->removeTactic(t.matchTactic("mt2"))); }},
        {"add from the catalog",
         [](WorkspaceFailureTest& t) {
             t.state->openCatalog();
             ASSERT_TRUE(waitUntil([&] {
                 t.settle();
                 return t.state->build().catalog.tactics.size() == 2;
             }));
             t.finish(t.state->addFromCatalogIds({"block"}));
         }},
        {"delete match", [](WorkspaceFailureTest& t) { t.finish(t.state->deleteMatch()); }},
    };
    const auto& causes = ::corvane::testing::kRefusedWriteCauses;
    const char* languages[] = {"en", "de"};
    for (std::size_t l = 0; l < std::size(languages); ++l) {
        const auto texts = lookupAppLocalizations(Locale(languages[l]));
        localizations = texts.get();
        for (std::size_t a = 0; a < std::size(actions); ++a) {
            // The offset spreads the causes over the runs: the four actions take indexes 0 to 3 in
            // English and 4 to 7 in German, wrapped by the length of the list. An action therefore
            // does not simply repeat its English index in German.
            const auto& cause = causes[(a + 4 * l) % causes.size()];
            SCOPED_TRACE(std::string(languages[l]) + " " + actions[a].name);
            // Opening and the first read of the rows come before the writes start to fail, so only
            // the action itself meets the refusal.
            open();
            const std::string before = storedMatch();
            // Emptied so that the comparison with a one-element list below also proves that the
            // action gave exactly one notice.
            ui->notices.clear();
            {
                // The guard lives for this block only; the rows are compared after it has ended.
                const FailingSqliteWrites failing(cause.code);
                actions[a].act(*this);
            }
            EXPECT_EQ(ui->notices, std::vector<std::string>{std::string((texts.get()->*cause.text)())});
            EXPECT_EQ(storedMatch(), before);
            EXPECT_TRUE(ui->locations.empty()) << "a match that was not deleted stays open";
            // The state is disposed before the container it reads from is released, and pending
            // events are drained last, so nothing from this round reaches the workspace opened in
            // the next.
            state->dispose();
            state.reset();
            container.reset();
            drainEvents();
        }
    }
}

}  // namespace
}  // namespace corvane::matches::workspace_testing
