/*
 * Checks the tactic details page at two levels. The form tests turn an in-memory row into
 * TacticDetails, hand it to a TacticDetailsForm with football's taxonomy, and look at options,
 * tags, rating and the read-only case without touching the database. The screen tests feed
 * TacticDetailsInput snapshots to a TacticDetailsScreenState through update, which picks the page
 * state and creates the form, and then save or clone through the repository fixture. A recording
 * DetailsUi shared by the fixture and its screens shows what was popped, navigated to or reported.
 * An update with a loaded tactic has to come before the form is used.
 */
#include <gtest/gtest.h>

#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/library/tactic_details_screen_state.h"
#include "l10n/catalog/localizations_base.h"
#include "tests/features/tactics/data/repository/repository_fixture.h"

namespace corvane::tactics::testing {
namespace {

// Gives the form and the expectations one category list, so a test can compare with
// categories.at(1) without hard-coding an id.
const sports::TacticTaxonomy& football() {
    return sports::SportRegistry::require("football").taxonomy();
}

// Builds a row in memory, with no database behind it. Later tests lean on its fixed values: style
// "direct" sits at option index 1, and rating 3 differs from what the read-only test tries to set.
// The default tags are an empty JSON list.
db::Tactic storedTactic(const std::string& playType, const std::string& category,
                        const std::string& tags = "[]") {
    db::Tactic row{};
    row.id = "t1";
    row.workspaceId = "w1";
    row.name = "Press";
    row.playType = playType;
    row.category = category;
    row.phaseSide = "own";
    row.style = "direct";
    row.rating = 3;
    row.tags = tags;
    return row;
}

TEST(TacticDetailsFormTest, TheStoredRowIsReadNormalised) {
    struct Case {
        const char* playType;
        const char* category;
        const char* sport;
        const char* shownType;
        const char* shownCategory;
    };
    // Normalising depends on the sport as well as on the stored words. Football turns the type
    // "counter" into "attack", and its defensive "press" into "defensive_transition", while the
    // same "press" under basketball comes through unchanged. Side and rating pass through as
    // stored in each case.
    const std::vector<Case> cases{
        {"attack", "open_play", "football", "attack", "open_play"},
        {"counter", "open_play", "football", "attack", "open_play"},
        {"defense", "press", "football", "defense", "defensive_transition"},
        {"defense", "transition", "football", "defense", "offensive_transition"},
        {"defense", "press", "basketball", "defense", "press"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.playType) + " " + c.category + " " + c.sport);
        const TacticDetails details =
            TacticDetails::fromTactic(storedTactic(c.playType, c.category), c.sport);
        EXPECT_EQ(details.playType, c.shownType);
        EXPECT_EQ(details.category, c.shownCategory);
        EXPECT_EQ(details.phaseSide, "own");
        EXPECT_EQ(details.rating, 3);
    }
}

// What is shown and what is held can differ: an id missing from the taxonomy falls back to index 0
// on display, but the value stays "ghost_set". Opening a tactic and saving it without a pick
// therefore doesn't replace its category.
TEST(TacticDetailsFormTest, AnUnlistedCategoryShowsTheFirstOptionButIsKeptUntilPicked) {
    TacticDetailsForm form(TacticDetails::fromTactic(storedTactic("attack", "ghost_set"), "football"),
                           football(), true);
    EXPECT_EQ(form.shownIndex(TacticDetailsField::category), 0u);
    EXPECT_EQ(form.value().category, "ghost_set");
    form.pick(TacticDetailsField::category, 1);
    EXPECT_EQ(form.value().category, football().categories.at(1).id);
    // An index past the end of the list is ignored, so the category picked just before stays.
    form.pick(TacticDetailsField::category, 999);
    EXPECT_EQ(form.value().category, football().categories.at(1).id);
}

// Order matters here because pick and shownIndex work by position: "defense" is index 1 of the
// types and "direct" index 1 of the styles.
TEST(TacticDetailsFormTest, DropDownsListTheLocalizedOptionsInOrder) {
    const auto l = lookupAppLocalizations(Locale("en"));
    TacticDetailsForm form(TacticDetails::fromTactic(storedTactic("defense", "corners"), "football"),
                           football(), true);
    EXPECT_EQ(form.options(*l, TacticDetailsField::playType),
              (std::vector<TacticDetailsOption>{{"attack", "Attack"}, {"defense", "Defense"}}));
    EXPECT_EQ(form.options(*l, TacticDetailsField::phaseSide),
              (std::vector<TacticDetailsOption>{
                  {"own", "Own"}, {"opposition", "Opposition"}, {"centre", "Centre"}}));
    EXPECT_EQ(form.options(*l, TacticDetailsField::style),
              (std::vector<TacticDetailsOption>{
                  {"possession", "Possession"}, {"direct", "Direct"}, {"mixed", "Mixed"}}));
    EXPECT_EQ(form.options(*l, TacticDetailsField::category).size(), football().categories.size());
    EXPECT_EQ(form.shownIndex(TacticDetailsField::playType), 1u);
    EXPECT_EQ(form.shownIndex(TacticDetailsField::style), 1u);
}

TEST(TacticDetailsFormTest, TagsAreTrimmedCutAndReplaceTheirKeyAtTheFront) {
    const std::string stored =
        R"([{"key":"phase","value":"high"},{"key":"abcdefghijklmnopqrstuvwxyz","value":"v"}])";
    TacticDetailsForm form(TacticDetails::fromTactic(storedTactic("attack", "open_play", stored), "football"),
                           football(), true);
    EXPECT_EQ(form.tags().at(1).key, "abcdefghijklmnopqrstuvwx");  // cut to 24 when the form opens

    // Matching a key ignores case and surrounding spaces, so "  PHASE " finds the stored "phase".
    // The old pair with "high" goes, and the new one takes the front with its own spelling,
    // trimmed.
    form.setTagKey("  PHASE ");
    form.setTagValue(" low ");
    form.addTag();
    EXPECT_EQ(form.tags(), (std::vector<TacticTag>{{"PHASE", "low"}, {"abcdefghijklmnopqrstuvwx", "v"}}));
    // Adding clears both inputs, which is why the next tag, given just a key, has no value left
    // over from this one.
    EXPECT_EQ(form.tagKey(), "");
    EXPECT_EQ(form.tagValue(), "");

    form.setTagKey("zone");
    form.addTag();
    // A tag without a value is labelled by its key alone, with no colon.
    EXPECT_EQ(form.tagLabels(),
              (std::vector<std::string>{"zone", "PHASE: low", "abcdefghijklmnopqrstuvwx: v"}));

    // A key that is empty once trimmed adds nothing, so the count stays at three.
    form.setTagKey("   ");
    form.addTag();
    EXPECT_EQ(form.tags().size(), 3u);

    // The length limits apply as soon as the text is set, before a tag is added: 30 characters
    // become 24 for a key, and 60 become 48 for a value.
    form.setTagKey(std::string(30, 'k'));
    EXPECT_EQ(form.tagKey(), std::string(24, 'k'));
    form.setTagValue(std::string(60, 'v'));
    EXPECT_EQ(form.tagValue(), std::string(48, 'v'));

    // Removal matches as loosely as adding does, so " phase " takes out "PHASE".
    form.removeTag(" phase ");
    EXPECT_EQ(form.tagLabels(), (std::vector<std::string>{"zone", "abcdefghijklmnopqrstuvwx: v"}));
}

TEST(TacticDetailsFormTest, RatingRoundsToWholeStepsWithinRange) {
    TacticDetailsForm form(TacticDetails::fromTactic(storedTactic("attack", "open_play"), "football"),
                           football(), true);
    // Halves round up, so 2.5 gives 3 while 2.4 gives 2. Values outside the range are held to its
    // ends: -1.0 becomes 0 and 9.0 becomes 5.
    const std::vector<std::pair<double, std::int64_t>> cases{
        {2.4, 2}, {2.5, 3}, {-1.0, 0}, {9.0, 5}, {4.6, 5}};
    for (const auto& [slider, rating] : cases) {
        SCOPED_TRACE(slider);
        form.setRating(slider);
        EXPECT_EQ(form.rating(), rating);
    }
}

TEST(TacticDetailsFormTest, AReadOnlyFormChangesNothing) {
    TacticDetailsForm form(TacticDetails::fromTactic(storedTactic("attack", "open_play"), "football"),
                           football(), false);
    // A copy taken before the calls. Each of the name, style and rating values below differs from
    // the stored one, so a setter that got through would break the comparison.
    const TacticDetails before = form.value();
    form.setName("Other");
    form.pick(TacticDetailsField::style, 0);
    form.setRating(5);
    form.setTagKey("k");
    form.addTag();
    EXPECT_EQ(form.value(), before);
}

// Stands in for the app's navigation and error display by recording the calls. Tests set
// hasPageBelow to choose what pop answers; on false the screen has to navigate somewhere itself.
// An attempt to pop is counted whichever answer it gives.
class DetailsUi final : public TacticDetailsUi {
public:
    bool pop() override {
        ++pops;
        return hasPageBelow;
    }
    void navigate(const std::string& location) override { locations.push_back(location); }
    void showError(const std::string& text) override { errors.push_back(text); }

    bool hasPageBelow = true;
    int pops = 0;
    std::vector<std::string> locations;
    std::vector<std::string> errors;
};

class DetailsScreenTest : public RepositoryTest {
protected:
    void SetUp() override {
        // The base set-up runs first, before the screen is built on top of the fixture. The
        // repository is handed over as a lambda, so it is looked up when the screen asks for it
        // and not when the screen is built.
        RepositoryTest::SetUp();
        screen = std::make_unique<TacticDetailsScreenState>(
            TacticDetailsScreenState::Ports{[this] { return repository; }, ui, nullptr, mounted}, "t1");
    }
    // A loaded snapshot of "t1" as seen from workspace "w1". The row is read from the database on
    // each call, so calling it again after a write gives the page the new contents.
    TacticDetailsInput input(bool canWrite = true) {
        TacticDetailsInput in;
        in.loaded = true;
        in.tactic = tactic("t1");
        in.activeWorkspaceId = "w1";
        in.canWrite = canWrite;
        in.showViewOnlyChrome = !canWrite;
        in.tacticSportStatus = sharing::SharedSportWorkspaceStatus::ready;
        return in;
    }

    std::shared_ptr<DetailsUi> ui = std::make_shared<DetailsUi>();
    std::shared_ptr<bool> mounted = std::make_shared<bool>(true);
    std::unique_ptr<TacticDetailsScreenState> screen;
};

// An input that isn't loaded keeps the page loading, whereas a loaded one without a tactic means
// not found. Not found isn't final: a later input that carries the tactic still opens the form.
TEST_F(DetailsScreenTest, PageStatesFollowTheStream) {
    EXPECT_EQ(screen->state(), TacticDetailsPageState::loading);
    screen->update(TacticDetailsInput{});
    EXPECT_EQ(screen->state(), TacticDetailsPageState::loading);
    TacticDetailsInput gone;
    gone.loaded = true;
    screen->update(gone);
    EXPECT_EQ(screen->state(), TacticDetailsPageState::notFound);
    screen->update(input());
    EXPECT_EQ(screen->state(), TacticDetailsPageState::form);
    EXPECT_TRUE(screen->editable());
}

TEST_F(DetailsScreenTest, AForeignTacticWaitsForItsSportAndItsFormFollowsTheSportLaterKnown) {
    const auto l = lookupAppLocalizations(Locale("en"));
    TacticDetailsInput in = input();
    in.activeWorkspaceId = "w2";
    in.workspaceSportId = "football";
    in.tacticSportId = "football";  // only the workspace's, until the sport read answers
    // An empty status means the sport read hasn't answered yet. The page must keep waiting even
    // though a sport id is already filled in, or it would build the form over the wrong sport's
    // categories.
    in.tacticSportStatus.reset();
    screen->update(in);
    EXPECT_EQ(screen->state(), TacticDetailsPageState::loading) << "no gate decides before the answer";
    EXPECT_EQ(screen->form(), nullptr);

    in.tacticSportId = "rugby";
    in.tacticSportStatus = sharing::SharedSportWorkspaceStatus::needsWorkspace;
    screen->update(in);
    EXPECT_EQ(screen->state(), TacticDetailsPageState::sharedSport);
    EXPECT_EQ(screen->sportId(), "rugby");

    // The user's rugby workspace became active: the form, over rugby's categories.
    in.activeWorkspaceId = "w3";
    in.tacticSportStatus = sharing::SharedSportWorkspaceStatus::ready;
    screen->update(in);
    ASSERT_EQ(screen->state(), TacticDetailsPageState::form);
    const auto rugbyCategories = sports::SportRegistry::require("rugby").taxonomy().categories;
    // Without this, the size comparison below could pass with both lists empty.
    ASSERT_FALSE(rugbyCategories.empty());
    EXPECT_EQ(screen->form()->options(*l, TacticDetailsField::category).size(), rugbyCategories.size());

    // The sport read changes while the form is open: the options follow, the form stays.
    const TacticDetailsForm* form = screen->form();
    in.tacticSportId = "handball";
    screen->update(in);
    // Comparing addresses shows that the form was updated in place and not rebuilt, which would
    // have lost the user's edits.
    EXPECT_EQ(screen->form(), form);
    EXPECT_EQ(screen->form()->options(*l, TacticDetailsField::category).size(),
              sports::SportRegistry::require("handball").taxonomy().categories.size());
}

TEST_F(DetailsScreenTest, AccessDecidesWhetherThePageEdits) {
    struct Case {
        const char* label;
        bool canWrite;
        std::optional<std::string> activeWorkspace;
        bool editable;
    };
    // Editing needs both write access and an active workspace that matches the tactic's. The last
    // two rows keep canWrite true to show that it isn't enough alone.
    const std::vector<Case> cases{
        {"writer", true, "w1", true},
        {"viewer", false, "w1", false},
        {"tactic of another workspace", true, "w2", false},
        {"no workspace", true, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new page for each case, so no form opened under the previous case's access carries
        // over.
        TacticDetailsScreenState page({[this] { return repository; }, ui, nullptr, mounted}, "t1");
        TacticDetailsInput in = input(c.canWrite);
        in.activeWorkspaceId = c.activeWorkspace;
        page.update(in);
        EXPECT_EQ(page.editable(), c.editable);
        EXPECT_EQ(page.form()->editable(), c.editable);
        // Saving a page that can't be edited still completes, but it doesn't close the page. The
        // pop count is reset afterwards because the cases share one ui.
        await(page.save());
        EXPECT_EQ(ui->pops, c.editable ? 1 : 0);
        ui->pops = 0;
    }
}

TEST_F(DetailsScreenTest, TheFormKeepsEditsAcrossRebuildsAndSaveWritesThem) {
    screen->update(input());
    screen->form()->setName("  Low block  ");
    screen->form()->pick(TacticDetailsField::playType, 1);
    screen->form()->setTagKey("phase");
    screen->form()->setTagValue("");
    screen->form()->addTag();
    // A change made elsewhere reaches the page but not the form.
    await(repository->updateCatalog("t1", "[]", {.name = std::string("Renamed elsewhere")}));
    // The fresh snapshot carries the name written elsewhere, yet the open form keeps its own text,
    // spaces included. Trimming waits until the save.
    screen->update(input());
    EXPECT_EQ(screen->form()->name(), "  Low block  ");

    await(screen->save());
    const db::Tactic saved = tactic("t1");
    // The form's name replaces the one written elsewhere in the meantime, so the last save wins.
    EXPECT_EQ(saved.name, "Low block");
    EXPECT_EQ(saved.playType, "defense");
    EXPECT_EQ(TacticTags::decode(saved.tags), (std::vector<TacticTag>{{"phase", ""}}));
    EXPECT_EQ(ui->pops, 1);
    EXPECT_FALSE(screen->busy());
}

TEST_F(DetailsScreenTest, ABlankNameOrASecondPressWritesNothingMore) {
    screen->update(input());
    screen->form()->setName("   ");
    await(screen->save());
    EXPECT_EQ(tactic("t1").name, "Tactic t1");
    EXPECT_EQ(ui->pops, 0);

    screen->form()->setName("Once");
    // The first save is deliberately not awaited. The screen is busy as soon as the call returns,
    // so the second press arrives while the first is in progress and must finish without closing
    // the page again.
    QFuture<void> first = screen->save();
    EXPECT_TRUE(screen->busy());
    QFuture<void> second = screen->save();
    await(first);
    await(second);
    EXPECT_EQ(ui->pops, 1);
}

TEST_F(DetailsScreenTest, AFailedSaveShowsTheErrorAndKeepsTheForm) {
    screen->update(input());
    screen->form()->setName("Kept");
    // The trigger makes SQLite abort any update of the table, which forces a real database
    // failure. It is installed after the form is open and filled.
    await(database->customStatement(
        "CREATE TRIGGER refuse_save BEFORE UPDATE ON tactics BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    await(screen->save());
    EXPECT_EQ(ui->errors.size(), 1u);
    EXPECT_EQ(ui->pops, 0);
    // Busy has to be released on failure too, otherwise the user couldn't try again with the text
    // the form kept.
    EXPECT_FALSE(screen->busy());
    EXPECT_EQ(screen->form()->name(), "Kept");
    EXPECT_EQ(tactic("t1").name, "Tactic t1");
}

TEST_F(DetailsScreenTest, CloneCopiesTheStoredRowAndOpensTheCopysDetails) {
    screen->update(input());
    // An edit that isn't saved must not reach the copy, whose name comes from the stored "Tactic
    // t1".
    screen->form()->setName("Unsaved");
    await(screen->clone());
    ASSERT_EQ(ui->locations.size(), 1u);
    // This reference points into the vector and holds until the next navigate adds to it. The id
    // below is a separate string, so it can be used after that.
    const std::string& location = ui->locations[0];
    // Cuts the id out from between "/tactics/" (9 characters) and "/edit" (5). For
    // "/tactics/abc/edit", 17 - 9 - 5 leaves the 3 characters of "abc". The next check rebuilds
    // the location to prove that both ends were as assumed.
    const std::string id = location.substr(std::string("/tactics/").size(),
                                           location.size() - std::string("/tactics/").size() - 5);
    EXPECT_EQ(location, "/tactics/" + id + "/edit");
    EXPECT_EQ(tactic(id).name, "Tactic t1 - Copy");

    // The copy's page has nothing below it: its Save returns to the library.
    TacticDetailsScreenState copyPage({[this] { return repository; }, ui, nullptr, mounted}, id);
    // With pop answering false, the save has to leave through navigate instead.
    ui->hasPageBelow = false;
    TacticDetailsInput in = input();
    in.tactic = tactic(id);
    copyPage.update(in);
    await(copyPage.save());
    EXPECT_EQ(ui->locations.back(), "/tactics");
}

// Here inserts are refused, so no copy exists and there is nowhere to go: the page stays, reports
// one error and is ready for another attempt.
TEST_F(DetailsScreenTest, AFailedCloneShowsTheErrorAndStays) {
    screen->update(input());
    await(database->customStatement(
        "CREATE TRIGGER refuse_copy BEFORE INSERT ON tactics BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    await(screen->clone());
    EXPECT_TRUE(ui->locations.empty());
    EXPECT_EQ(ui->errors.size(), 1u);
    EXPECT_FALSE(screen->busy());
}

}  // namespace
}  // namespace corvane::tactics::testing
