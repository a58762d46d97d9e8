/*
 * Runs the library actions against a repository over a test database, with a scripted UI in place
 * of dialogs, pages and toasts. A test puts its answers in the UI object, starts an action, awaits
 * its future, then checks what the UI recorded and what the tactic rows hold. Fixture and actions
 * share the UI, the mounted flag and the exit counter, so a test can close the page halfway
 * through an action. Answers must be set before the action starts, because the UI replies with
 * finished futures, except for a confirm held open by a promise.
 */
#include "features/tactics/presentation/library/tactic_library_actions.h"

#include <gtest/gtest.h>

#include <QPromise>

#include "shared/l10n/labels/catalog_labels.h"
#include "tests/features/tactics/data/repository/repository_fixture.h"
#include "tests/support/failing_sqlite_vfs.h"
#include "tests/support/refused_write_causes.h"

namespace corvane::tactics::testing {
namespace {

/// Answers every dialog from its fields and records what the actions showed.
class ScriptedLibraryUi final : public TacticLibraryUi {
public:
    // The future is already finished when it is returned, so the action gets createAnswer as it
    // stood at this call. An empty optional stands for a dismissed dialog.
    QFuture<std::optional<TacticCreateAnswer>> askCreate() override {
        ++createDialogs;
        return QtFuture::makeReadyFuture(createAnswer);
    }
    QFuture<bool> confirm(const TacticLibraryConfirm& request) override {
        // Recorded before the branch, so a question that is still waiting for its answer shows up
        // in confirms too.
        confirms.push_back(request);
        if (pendingConfirm) {
            return pendingConfirm->future();
        }
        return QtFuture::makeReadyFuture(confirmAnswer);
    }
    QFuture<std::optional<TacticTag>> askTag(const std::vector<TacticTag>& suggestions) override {
        tagSuggestions.push_back(suggestions);
        return QtFuture::makeReadyFuture(tagAnswer);
    }
    void navigate(const std::string& location) override { locations.push_back(location); }
    // Finishes at once, as if the page had been closed straight away. It shares the pushed list
    // with pushForResult, which keeps the order of pages across both kinds of push.
    QFuture<void> push(const std::string& location) override {
        pushed.push_back(location);
        return QtFuture::makeReadyFuture();
    }
    QFuture<std::optional<std::string>> pushForResult(const std::string& location) override {
        pushed.push_back(location);
        return QtFuture::makeReadyFuture(pageResult);
    }
    void showToast(const std::string& text) override { toasts.push_back(text); }
    void showError(const std::string& text) override { errors.push_back(text); }
    bool ensureOnline() override { return online; }
    void openShareDialog(const std::string& entityId, const std::vector<std::string>& otherIds) override {
        // The first id is the tactic the dialog is opened for, the vector holds the rest of the
        // selection.
        shares.push_back({entityId, otherIds});
    }

    std::optional<TacticCreateAnswer> createAnswer;
    /// What a page pushed for a result closes with.
    std::optional<std::string> pageResult;
    bool confirmAnswer = true;
    // When set, it takes the place of confirmAnswer: the dialog stays open until the test adds a
    // result and finishes the promise.
    std::optional<QPromise<bool>> pendingConfirm;
    std::optional<TacticTag> tagAnswer;
    bool online = true;

    int createDialogs = 0;
    std::vector<TacticLibraryConfirm> confirms;
    std::vector<std::vector<TacticTag>> tagSuggestions;
    std::vector<std::string> locations;
    std::vector<std::string> pushed;
    std::vector<std::string> toasts;
    std::vector<std::string> errors;
    std::vector<std::pair<std::string, std::vector<std::string>>> shares;
};

// Gives each test three tactics, t1 to t3, and actions wired to the scripted UI. The base supplies
// the first two rows, which is why untouched libraries are expected to have a size of 3.
class LibraryActionsTest : public RepositoryTest {
protected:
    void SetUp() override {
        // Has to come first: addTactic writes a row and needs the database that the base prepares.
        RepositoryTest::SetUp();
        addTactic("t3");
        speak(nullptr);
    }
    /// The actions, with their texts in `texts` (English when none).
    void speak(const AppLocalizations* texts) {
        // Replaces any earlier actions, so a test can change language midway. The texts are passed
        // as a plain pointer and stay owned by the caller, who must keep them alive while these
        // actions run. The repository goes in as a function, so the fixture's member is read when
        // an action asks for it.
        actions = std::make_unique<TacticLibraryActions>(TacticLibraryActions::Ports{
            .repository = [this] { return repository; },
            .ui = ui,
            .localizations = texts,
            .mounted = mounted,
            .exitSelection = [this] { ++exits; },
        });
    }

    /// Makes every write of tactic `id` fail.
    void refuseWritesOf(const std::string& id) {
        // The id is pasted into both the trigger's name and its condition, so it must be plain
        // letters and digits, such as t2. Only updates are refused; inserts still pass. Deleting a
        // tactic is stopped as well, because it sets deletedAt on the row instead of removing it.
        await(database->customStatement("CREATE TRIGGER refuse_" + id +
                                        " BEFORE UPDATE ON tactics WHEN OLD.id = '" + id +
                                        "' BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    /// Every tactic row, deleted and archived ones included.
    std::vector<db::Tactic> library() { return await(database->select(db::Query<db::TacticsTable>())); }

    std::shared_ptr<ScriptedLibraryUi> ui = std::make_shared<ScriptedLibraryUi>();
    // Held by pointer so that a change made here after the actions were built, or while one is
    // waiting, is seen by them.
    std::shared_ptr<bool> mounted = std::make_shared<bool>(true);
    std::unique_ptr<TacticLibraryActions> actions;
    // Counts how often the actions asked to leave selection mode; a test compares it with the
    // number of bulk runs that went through.
    int exits = 0;
};

TEST_F(LibraryActionsTest, LocationsEncodeTheIdAsOneSegment) {
    EXPECT_EQ(TacticLibraryActions::editorLocation("t1"), "/tactics/t1");
    // Left as it is, the slash would start another path segment and the question mark a query.
    // Encoded, a/b c? becomes a%2Fb%20c%3F and stays one segment.
    EXPECT_EQ(TacticLibraryActions::editorLocation("a/b c?"), "/tactics/a%2Fb%20c%3F");
    EXPECT_EQ(TacticLibraryActions::detailsLocation("a/b"), "/tactics/a%2Fb/edit");
}

TEST_F(LibraryActionsTest, CreateStoresTheTrimmedNameAndOpensTheEditor) {
    ui->createAnswer = TacticCreateAnswer{"  Press high  ", "defense"};
    await(actions->create("w1"));
    // Pushed above the library: back returns to it.
    EXPECT_TRUE(ui->locations.empty());
    ASSERT_EQ(ui->pushed.size(), 1u);
    // The id is made during create, so the pushed location is the only place the test can learn it
    // from. Cutting off the prefix gives the row's id as long as the id holds no character that
    // gets encoded.
    const std::string id = ui->pushed[0].substr(std::string("/tactics/").size());
    const db::Tactic created = tactic(id);
    EXPECT_EQ(created.name, "Press high");
    EXPECT_EQ(created.playType, "defense");
    EXPECT_EQ(created.workspaceId, "w1");
}

TEST_F(LibraryActionsTest, CreateFromAPhotoPushesThePhotoScreenAndOpensWhatItMade) {
    // The third field asks for the photo route. The name has outer spaces to trim and an ampersand
    // to encode; a bare ampersand would end the name parameter in the query.
    ui->createAnswer = TacticCreateAnswer{" Press & win ", "defense", true};
    ui->pageResult = "t-photo";
    await(actions->create("w1", "handball"));
    EXPECT_EQ(ui->pushed,
              (std::vector<std::string>{
                  "/tactic-photo?workspaceId=w1&sportId=handball&name=Press%20%26%20win&playType=defense",
                  "/tactics/t-photo"}));
    EXPECT_TRUE(ui->locations.empty());
    EXPECT_EQ(library().size(), 3u) << "the photo screen writes, not the library";

    // Left without a result: nothing opens.
    ui->pushed.clear();
    ui->locations.clear();
    ui->pageResult.reset();
    // Only the photo page itself is pushed this time, hence one entry and no editor after it.
    await(actions->create("w1", "football"));
    EXPECT_EQ(ui->pushed.size(), 1u);
    EXPECT_TRUE(ui->locations.empty());
}

// Each case must leave the three rows alone and open no page, so one loop can share the database
// between them.
TEST_F(LibraryActionsTest, CreateWithoutANameOrAfterThePageClosedDoesNothing) {
    struct Case {
        const char* label;
        std::optional<TacticCreateAnswer> answer;
        bool mountedAfterDialog;
    };
    // The first three cases fail on the answer: none, empty, or nothing left after trimming a
    // space, a tab and a space. The last one has a usable name, so the mounted flag alone must
    // stop it.
    const std::vector<Case> cases{
        {"dismissed", std::nullopt, true},
        {"cleared name", TacticCreateAnswer{"", "attack"}, true},
        {"blank name", TacticCreateAnswer{" \t ", "attack"}, true},
        {"page gone", TacticCreateAnswer{"Press", "attack"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ui->createAnswer = c.answer;
        *mounted = c.mountedAfterDialog;
        await(actions->create("w1"));
        EXPECT_EQ(library().size(), 3u);
        EXPECT_TRUE(ui->locations.empty());
        EXPECT_TRUE(ui->pushed.empty());
    }
}

TEST_F(LibraryActionsTest, CardMenuEditPushesDetailsAndCloneOpensTheCopy) {
    await(actions->handleAction(tactic("t1"), "edit"));
    EXPECT_EQ(ui->pushed, std::vector<std::string>{"/tactics/t1/edit"});

    await(actions->handleAction(tactic("t1"), "clone"));
    ASSERT_EQ(ui->pushed.size(), 2u);
    // The clone has a new id, read back from the second pushed location; the copy's name is the
    // old one with a suffix.
    const db::Tactic copy = tactic(ui->pushed[1].substr(std::string("/tactics/").size()));
    EXPECT_EQ(copy.name, "Tactic t1 - Copy");

    // An id the menu does not know is ignored: the count of pushed pages stays at the two from
    // edit and clone.
    await(actions->handleAction(tactic("t1"), "unknown"));
    EXPECT_TRUE(ui->locations.empty());
    EXPECT_EQ(ui->pushed.size(), 2u);
}

TEST_F(LibraryActionsTest, ShareOpensTheDialogOnlyWhenOnline) {
    ui->online = false;
    await(actions->handleAction(tactic("t1"), "share"));
    // Returns nothing to await, so its effect can be checked on the next line.
    actions->shareSelected({"t1", "t2"});
    EXPECT_TRUE(ui->shares.empty());

    ui->online = true;
    // The order of the selection is kept, not sorted: t3 leads and t1, t2, t4 follow. There is no
    // row for t4, so the ids reach the dialog without a lookup in the library.
    actions->shareSelected({"t3", "t1", "t2", "t4"});
    ASSERT_EQ(ui->shares.size(), 1u);
    EXPECT_EQ(ui->shares[0].first, "t3");
    EXPECT_EQ(ui->shares[0].second, (std::vector<std::string>{"t1", "t2", "t4"}));
    EXPECT_EQ(exits, 0);  // sharing keeps the selection
}

TEST_F(LibraryActionsTest, DeleteAndArchiveAskFirstAndWriteOnlyOnYes) {
    ui->confirmAnswer = false;
    EXPECT_FALSE(await(actions->deleteTactic(tactic("t1"))));
    EXPECT_FALSE(await(actions->archiveTactic(tactic("t2"))));
    EXPECT_EQ(library().size(), 3u);
    ASSERT_EQ(ui->confirms.size(), 2u);
    // Whole requests are compared, so title, message and button text are all pinned. The archive
    // question names the tactic, the delete question does not.
    EXPECT_EQ(ui->confirms[0],
              (TacticLibraryConfirm{"Delete tactic",
                                    "This cannot be undone on this device until sync completes.", "Delete"}));
    EXPECT_EQ(ui->confirms[1],
              (TacticLibraryConfirm{"Archive tactic",
                                    "Archive Tactic t2? It will be hidden from this library.", "Archive"}));

    ui->confirmAnswer = true;
    EXPECT_TRUE(await(actions->deleteTactic(tactic("t1"))));
    EXPECT_TRUE(await(actions->archiveTactic(tactic("t2"))));
    // Deletion is a mark on the row, which is why the row can still be read here.
    EXPECT_TRUE(tactic("t1").deletedAt.has_value());
    EXPECT_EQ(tactic("t2").status, "archived");
    EXPECT_TRUE(ui->errors.empty());
}

TEST_F(LibraryActionsTest, AConfirmedWriteIsNotStartedOnceThePageIsGone) {
    // A promise has to be started before it takes a result, and its future must exist before
    // deleteTactic asks for it.
    ui->pendingConfirm.emplace();
    ui->pendingConfirm->start();
    // Runs up to the open question and waits there, with the page still mounted.
    QFuture<bool> deleting = actions->deleteTactic(tactic("t1"));
    *mounted = false;
    // The yes arrives only after the flag went down. Swapping the two steps could let the action
    // resume while the page still counts as mounted, and the row would be deleted.
    ui->pendingConfirm->addResult(true);
    ui->pendingConfirm->finish();
    EXPECT_FALSE(await(deleting));
    EXPECT_FALSE(tactic("t1").deletedAt.has_value());
}

// The number of ids picks the wording: one id gives the singular texts, three give the plural ones
// with the count filled in. Every question is answered with no, so the same rows serve all four
// calls.
TEST_F(LibraryActionsTest, BulkDialogsUseTheSingleTextsForOneTactic) {
    ui->confirmAnswer = false;
    await(actions->deleteSelected({"t1"}));
    await(actions->deleteSelected({"t1", "t2", "t3"}));
    // The name for the singular question comes from the caller as the second argument. With
    // several ids it is left empty, since that question shows a count instead.
    await(actions->archiveSelected({"t2"}, "Tactic t2"));
    await(actions->archiveSelected({"t1", "t2", "t3"}, ""));
    ASSERT_EQ(ui->confirms.size(), 4u);
    EXPECT_EQ(ui->confirms[0].title, "Delete tactic");
    EXPECT_EQ(ui->confirms[0].message, "This cannot be undone on this device until sync completes.");
    EXPECT_EQ(ui->confirms[1].title, "Delete tactics");
    EXPECT_EQ(ui->confirms[1].message,
              "Delete 3 tactics? This cannot be undone on this device until sync completes.");
    EXPECT_EQ(ui->confirms[2].message, "Archive Tactic t2? It will be hidden from this library.");
    EXPECT_EQ(ui->confirms[3].title, "Archive tactics");
    EXPECT_EQ(ui->confirms[3].message, "Archive 3 tactics? They will be hidden from this library.");
    EXPECT_EQ(exits, 0);
    EXPECT_EQ(library().size(), 3u);
}

// The UI would say yes and is online, so the empty list is what keeps each of the four actions
// from asking.
TEST_F(LibraryActionsTest, AnEmptySelectionAsksNothing) {
    await(actions->deleteSelected({}));
    await(actions->archiveSelected({}, ""));
    await(actions->assignTagSelected({}, {}));
    actions->shareSelected({});
    EXPECT_TRUE(ui->confirms.empty());
    EXPECT_TRUE(ui->tagSuggestions.empty());
    EXPECT_TRUE(ui->shares.empty());
}

TEST_F(LibraryActionsTest, BulkActionsWriteEachTacticAndLeaveSelection) {
    await(actions->archiveSelected({"t1", "t3"}, ""));
    EXPECT_EQ(tactic("t1").status, "archived");
    EXPECT_EQ(tactic("t3").status, "archived");
    EXPECT_NE(tactic("t2").status, "archived");
    // One exit for the whole run, although two tactics were written.
    EXPECT_EQ(exits, 1);

    ui->tagSuggestions.clear();
    ui->tagAnswer = TacticTag{"phase", "press"};
    // The suggestion and the answer differ on purpose of the check: the zone tag must only be
    // offered, and the phase tag the dialog returned must be the one stored.
    await(actions->assignTagSelected({"t2"}, {TacticTag{"zone", ""}}));
    ASSERT_EQ(ui->tagSuggestions.size(), 1u);
    EXPECT_EQ(ui->tagSuggestions[0], (std::vector<TacticTag>{{"zone", ""}}));
    EXPECT_EQ(TacticTags::decode(tactic("t2").tags), (std::vector<TacticTag>{{"phase", "press"}}));
    EXPECT_EQ(exits, 2);

    await(actions->deleteSelected({"t2"}));
    EXPECT_TRUE(tactic("t2").deletedAt.has_value());
    EXPECT_EQ(exits, 3);
}

TEST_F(LibraryActionsTest, ACancelledTagDialogWritesNothing) {
    ui->tagAnswer = std::nullopt;
    await(actions->assignTagSelected({"t1"}, {}));
    // The column holds the tags as text; an empty list reads as a pair of brackets.
    EXPECT_EQ(tactic("t1").tags, "[]");
    EXPECT_EQ(exits, 0);
}

// The ids are written in the given order, so a refused t2 splits the run: t1 is already changed
// and stays so, t3 is not reached.
TEST_F(LibraryActionsTest, ABulkRunStopsAtItsFirstFailureAndSaysSo) {
    refuseWritesOf("t2");
    struct Case {
        const char* label;
        std::function<QFuture<void>()> run;
        std::function<bool(const db::Tactic&)> changed;
    };
    ui->tagAnswer = TacticTag{"phase", "press"};
    // The three runs share the same rows. That works because each check looks at a column of its
    // own, so t1 being archived by the first run cannot pass for a tag or a deletion in the later
    // ones.
    const std::vector<Case> cases{
        {"archive",
         [&] {
             return actions->archiveSelected({"t1", "t2", "t3"}, "");
         },
         [](const db::Tactic& t) {
             return t.status == "archived";
         }},
        {"tag",
         [&] {
             return actions->assignTagSelected({"t1", "t2", "t3"}, {});
         },
         [](const db::Tactic& t) {
             return !TacticTags::decode(t.tags).empty();
         }},
        {"delete",
         [&] {
             return actions->deleteSelected({"t1", "t2", "t3"});
         },
         [](const db::Tactic& t) {
             return t.deletedAt.has_value();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Cleared for each run, so the size of 1 below means one error per run, not one per
        // tactic.
        ui->errors.clear();
        await(c.run());
        EXPECT_TRUE(c.changed(tactic("t1")));
        EXPECT_FALSE(c.changed(tactic("t2")));
        EXPECT_FALSE(c.changed(tactic("t3")));
        ASSERT_EQ(ui->errors.size(), 1u);
        EXPECT_FALSE(ui->errors[0].empty());
        // After a failure the selection stays open, unlike after a run that went through.
        EXPECT_EQ(exits, 0);
    }
}

TEST_F(LibraryActionsTest, AFailedCloneOrCreateShowsTheErrorAndGoesNowhere) {
    // Both create and clone insert a row, so one trigger on inserts stops them; t1 can still be
    // read as the source of the clone.
    await(database->customStatement(
        "CREATE TRIGGER refuse_new BEFORE INSERT ON tactics BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    ui->createAnswer = TacticCreateAnswer{"Press", "attack"};
    await(actions->create("w1"));
    await(actions->handleAction(tactic("t1"), "clone"));
    EXPECT_TRUE(ui->locations.empty());
    EXPECT_TRUE(ui->pushed.empty());
    EXPECT_EQ(ui->errors.size(), 2u);
}

TEST_F(LibraryActionsTest, ApplyingAViewStoresItsCameraAndOpensTheEditor) {
    db::FieldView view{};
    view.id = "v1";
    view.sportId = "football";
    view.name = "Corner";
    // This text cannot be read as a camera, so the tactic is expected to end up with the view's id
    // but no camera of its own.
    view.cameraConfig = "not camera json";
    await(actions->applyView(tactic("t1"), view));
    const db::Tactic applied = tactic("t1");
    EXPECT_EQ(applied.preferredFieldViewId, std::optional<std::string>("v1"));
    EXPECT_EQ(applied.cameraConfig, std::nullopt);
    EXPECT_EQ(ui->toasts, std::vector<std::string>{"View applied to tactic"});
    // Goes through navigate, not push, unlike create and clone, whose editor lands in the pushed
    // list.
    EXPECT_EQ(ui->locations, std::vector<std::string>{"/tactics/t1"});
}

class RefusedLibraryActionsTest : public LibraryActionsTest {
protected:
    void SetUp() override {
        // The shim must be the file layer before the database file is opened.
        ::corvane::testing::installFailingSqliteVfs();
        // Opens the database and adds the rows. These writes must still succeed: refusal begins
        // only while a FailingSqliteWrites object is alive.
        LibraryActionsTest::SetUp();
    }
};

// The library's writes on a database that refuses them, in English and German: one error with the
// cause's catalog text, and the library as it was.
TEST_F(RefusedLibraryActionsTest, EachRefusedWriteSaysWhyInTheCoachsLanguage) {
    ui->tagAnswer = TacticTag{"phase", "press"};
    ui->createAnswer = TacticCreateAnswer{"Press", "attack"};
    // The lambdas look up the actions when they run, so after speak they use the ones in the new
    // language.
    const std::vector<std::pair<const char*, std::function<QFuture<void>()>>> writes = {
        {"create", [&] { return actions->create("w1"); }},
        {"clone", [&] { return actions->handleAction(tactic("t1"), "clone"); }},
        {"archive", [&] { return actions->archiveSelected({"t1", "t2"}, ""); }},
        {"tag", [&] { return actions->assignTagSelected({"t1", "t2"}, {}); }},
        {"delete", [&] { return actions->deleteSelected({"t1", "t2"}); }},
    };
    const auto& causes = ::corvane::testing::kRefusedWriteCauses;
    const char* languages[] = {"en", "de"};
    for (std::size_t l = 0; l < std::size(languages); ++l) {
        // Lives for the whole pass of the loop and so outlasts every action awaited in it, as
        // speak requires.
        const auto texts = lookupAppLocalizations(Locale(languages[l]));
        speak(texts.get());
        for (std::size_t w = 0; w < writes.size(); ++w) {
            // The offset moves each write to another place in the list per language, wrapping at
            // its end. Create, at w = 0, starts from index 0 in English and 2 in German; clone
            // takes 1, then 3.
            const auto& cause = causes[(w + 2 * l) % causes.size()];
            SCOPED_TRACE(std::string(languages[l]) + " " + writes[w].first);
            const std::vector<db::Tactic> before = library();
            ui->errors.clear();
            {
                // Covers the write and its await, and is gone before the rows are read again for
                // the comparison.
                const ::corvane::testing::FailingSqliteWrites failing(cause.code);
                await(writes[w].second());
            }
            // The cause names a catalog getter, called here on the current language's texts.
            // Comparing the whole list also proves that a bulk run over two tactics reports once.
            EXPECT_EQ(ui->errors, std::vector<std::string>{std::string((texts.get()->*cause.text)())});
            // Compares full rows against the copy taken before the write, so a change to any
            // column or an extra row would show.
            EXPECT_EQ(library(), before);
            EXPECT_TRUE(ui->locations.empty());
        }
    }
}

}  // namespace
}  // namespace corvane::tactics::testing
