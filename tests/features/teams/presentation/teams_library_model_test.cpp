/*
 * Tests the teams library screen from its layout rules up to the models behind the library, its
 * filter sheet and the team editor. The fixture writes rows straight into a temporary database;
 * providers in a container pass them on to the model, and the tests read cards, labels, banner and
 * signals from it. Deletes, sport alignment and catalog imports go through a set of ports, which a
 * test either fills from the repository or replaces with callbacks it controls. Database changes
 * reach the model through the event loop, so most checks first wait for the expected state.
 */
#include "features/teams/presentation/teams_library_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include <QFile>
#include <QImage>
#include <QPromise>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "core/database/tables/all_tables.h"
#include "core/errors/app_exception.h"
#include "core/sports/sport_registry.h"
#include "core/text/utf16.h"
#include "features/authentication/data/session_provider.h"
#include "features/teams/data/team_providers.h"
#include "features/teams/presentation/team_editor_model.h"
#include "features/teams/presentation/teams_library_layout.h"
#include "features/workspaces/data/workspace_providers.h"
#include "shared/l10n/app_catalog.h"
#include "shared/l10n/labels/catalog_labels.h"
#include "tests/core/database/database_test_support.h"
#include "tests/support/refused_write_causes.h"

namespace corvane::teams {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::runEventsFor;
using ::corvane::testing::waitUntil;

// One fixed time for both timestamps of every inserted row, so nothing depends on the clock.
const Timestamp kAt = time::fromDatabaseSeconds(1'750'000'000);

TEST(TeamsLibraryLayout, EffectiveLayoutGridColumnsAndRows) {
    const TeamLibraryQuery grid;
    const TeamLibraryQuery list = grid.copyWith({.layout = TeamLibraryLayout::list});
    struct Case {
        TeamLibraryQuery query;
        bool chosen, phoneLike, landscape;
        TeamLibraryLayout shown;
    };
    const Case cases[] = {
        {grid, false, false, false, TeamLibraryLayout::grid},
        {grid, false, true, false, TeamLibraryLayout::list},  // a phone starts in the list
        {grid, true, true, false, TeamLibraryLayout::grid},   // until the user chose
        {list, false, true, true, TeamLibraryLayout::grid},   // landscape always shows its rows
        {list, false, false, false, TeamLibraryLayout::list},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TeamsLibraryLayout::effectiveLayout(c.query, c.chosen, c.phoneLike, c.landscape), c.shown);
    }
    // Two columns need a width of at least 976; one less gives a single column. With the first
    // argument true the width no longer matters, and even 2000 stays at one.
    EXPECT_EQ(TeamsLibraryLayout::gridColumns(false, 976), 2);
    EXPECT_EQ(TeamsLibraryLayout::gridColumns(false, 975), 1);
    EXPECT_EQ(TeamsLibraryLayout::gridColumns(true, 2000), 1);
    EXPECT_EQ(TeamsLibraryLayout::landscapeRows(0), 0U);
    // Five cards fill three rows, which fits two cards to a row with the last row half full.
    EXPECT_EQ(TeamsLibraryLayout::landscapeRows(5), 3U);
    // A layout that differs from the current query's counts as a choice, while picking the one
    // already set leaves the flag false.
    EXPECT_TRUE(TeamsLibraryLayout::layoutChosenAfter(false, TeamLibraryLayout::list, grid));
    EXPECT_FALSE(TeamsLibraryLayout::layoutChosenAfter(false, TeamLibraryLayout::grid, grid));
}

// Resolves the access of a user with a single active membership in the given workspace. The role
// is a parameter, so despite the name this also builds a viewer's access.
WorkspaceAccess ownerOf(const std::string& workspaceId, WorkspaceRole role = WorkspaceRole::owner,
                        const std::string& sport = "football") {
    db::Workspace workspace{};
    workspace.id = workspaceId;
    workspace.name = "Club";
    workspace.sportId = sport;
    return WorkspaceAccess::resolve({{workspace, role, "active"}}, workspaceId);
}

// Supplies texts in one language and sends no change signal. The texts can be replaced through the
// public member, which a test does between two models to switch to German.
struct FixedTexts : LocalizationScope {
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    const AppLocalizations* localizations() const override { return en.get(); }
};

// Holds the database, session and workspace access that the container's providers are overridden
// with. Members are destroyed in reverse order, so the container goes before the notifiers and the
// database it uses. A model is created inside a test and therefore ends before any of them.
class TeamsLibraryModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        database = temp.open();
        container = std::make_unique<ProviderContainer>(std::vector<ProviderOverride>{
            appDatabaseProvider.overrideWith([this](ProviderRef&) { return database; }),
            sessionProvider.overrideWith([this](ProviderRef&) { return session; }),
            workspaceAccessProvider.overrideWith([this](ProviderRef&) { return access; }),
        });
        // Work scheduled by the container runs from the event loop and not inside the call that
        // caused it. A test that has just written a row must let events run before it looks at the
        // model.
        container->setScheduler([](std::function<void()> work) { QTimer::singleShot(0, std::move(work)); });
    }
    // Inserts a team and its players directly, without the repository, so a test can store states
    // such as a foreign sport or an empty formation. Each insert is awaited, so the rows exist on
    // return. Every player has the position CM, which is why the squads here have midfielders and
    // no goalkeeper.
    void addTeam(const std::string& id, const std::string& name, const std::string& kind, int players,
                 const std::string& sport = "football", const char* formation = "4-3-3") {
        db::TeamsCompanion team = db::TeamsCompanion::insert(id, sport, name, kAt, kAt);
        // Matches the workspace that the fixture's access is resolved for.
        team.workspaceId = std::string("w1");
        team.kind = kind;
        team.preferredFormation = std::optional<std::string>(formation);
        await(database->insert(team));
        for (int i = 0; i < players; ++i) {
            db::PlayersCompanion player = db::PlayersCompanion::insert(
                id + "-p" + std::to_string(i), id, "Player " + std::to_string(i), "CM", kAt, kAt);
            player.workspaceId = std::string("w1");
            // Shirt numbers start at 1 while the ids and names start at 0: the first player is
            // "Player 0" with number 1.
            player.shirtNumber = std::int64_t{i + 1};
            await(database->insert(player));
        }
    }
    // The model is handed references to the fixture's container and texts, so the returned pointer
    // must not outlive the test body.
    std::unique_ptr<TeamsLibraryModel> model(TeamsLibraryModel::Ports ports) {
        return std::make_unique<TeamsLibraryModel>(*container, texts, std::move(ports));
    }

    ::corvane::testing::TempDatabase temp;
    std::shared_ptr<AppDatabase> database;
    std::shared_ptr<SessionNotifier> session = std::make_shared<SessionNotifier>(SessionState::localUser());
    // Starts as the owner of a football workspace. Tests change the role or the sport by setting a
    // new value here, which the provider passes on.
    std::shared_ptr<WorkspaceAccessNotifier> access =
        std::make_shared<WorkspaceAccessNotifier>(ownerOf("w1"));
    std::unique_ptr<ProviderContainer> container;
    FixedTexts texts;
};

TEST_F(TeamsLibraryModelTest, CardsFollowTheStoredTeamsAndTheQuery) {
    addTeam("t1", "Rovers", "club", 3);
    addTeam("t2", "United", "opponent", 0);
    const auto library = model(TeamsLibraryModel::repositoryPorts(*container));
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    EXPECT_EQ(library->resultLabel(), "2 teams");
    EXPECT_EQ(library->kindBreakdown(), "Your club \u2022 1 opponent");
    EXPECT_EQ(library->clubsCount(), 1);
    // Every team here has gaps; the own club is the spotlight.
    EXPECT_EQ(library->bannerTeamId(), "t1");
    // Rovers has three players, all CM, so the goalkeeper is the position reported. United has no
    // players at all and still does not take the banner.
    EXPECT_EQ(library->bannerText(), "Rovers needs another goalkeeper before the next match.");
    const TeamLibraryCardRow& first = library->cards()->rows().front();
    EXPECT_EQ(first.key.left(10), QStringLiteral("team-card-"));

    // The search ignores case: "unit" finds "United". The result is read without waiting because
    // filtering works on teams already loaded.
    library->setSearch(QStringLiteral("unit"));
    ASSERT_EQ(library->cards()->rowCount(), 1);
    EXPECT_EQ(library->cards()->rows().front().name, QStringLiteral("United"));
    EXPECT_EQ(library->cards()->rows().front().playersLabel, QStringLiteral("No players"));
    library->clearFilters();
    EXPECT_EQ(library->search(), QString());
    EXPECT_EQ(library->cards()->rowCount(), 2);

    // A phone starts in the list; a choice in the bar sticks.
    library->setPhone(true);
    EXPECT_EQ(library->layout(), QStringLiteral("list"));
    library->chooseLayout(QStringLiteral("grid"));
    EXPECT_EQ(library->layout(), QStringLiteral("grid"));
    library->setLandscape(true);
    EXPECT_EQ(library->layout(), QStringLiteral("grid"));
    // Counts the matches of a query that is passed in, without applying it: the library itself
    // still shows both teams.
    EXPECT_EQ(library->resultCountOf({.tab = TeamLibraryTab::opponents}), 1);
}

TEST_F(TeamsLibraryModelTest, TheBannerFollowsALanguageSwitchAtOnce) {
    addTeam("t1", "Rovers", "club", 3);
    auto store = SharedPreferences::inMemory();
    // Uses a real catalog in place of the fixture's fixed texts, because the language has to
    // change while the model is alive.
    AppCatalog catalog(std::make_shared<LocaleController>(store), [] { return Locale("en"); });
    TeamsLibraryModel library(*container, catalog, TeamsLibraryModel::repositoryPorts(*container));
    ASSERT_TRUE(waitUntil([&] { return library.cards()->rowCount() == 1; }));
    EXPECT_EQ(library.bannerText(), "Rovers needs another goalkeeper before the next match.");
    EXPECT_EQ(library.bannerHeadline(), "Goalkeeper depth needs attention");

    // Attached after the first load, so the signals counted below come from the language switch.
    QSignalSpy changed(&library, &TeamsLibraryModel::changed);
    catalog.setLocaleCode("de");
    // Nothing is awaited after the switch: the signal and the new texts must be there when
    // setLocaleCode returns.
    EXPECT_GE(changed.count(), 1);
    EXPECT_EQ(library.bannerText(),
              "Rovers braucht vor dem nächsten Spiel einen weiteren Spieler auf der Position Torwart.");
    EXPECT_EQ(library.bannerHeadline(), "Torwart: Kadertiefe prüfen");
    // The cards are worded again with it.
    EXPECT_EQ(library.cards()->rows().front().kindLabel, QStringLiteral("Dein Verein"));
}

// The English banner of every sport but football names the sport's own position, in lower case.
TEST(TeamsCoverageBanner, EnglishNamesEachPositionOfEverySport) {
    const auto en = lookupAppLocalizations(Locale("en"));
    for (const sports::SportProfile* sport : sports::SportRegistry::profiles()) {
        if (sport->id() == "football") {
            continue;
        }
        for (const TeamCoverageNeed& need : TeamLibrary::coverageNeedsFor(sport->id())) {
            // Finds the position behind a need by comparing lower-cased codes. The result is
            // dereferenced directly, so each need id has to match a position code of its own
            // sport.
            const sports::SportPositionEntry& entry = *std::find_if(
                sport->composition().positions.begin(), sport->composition().positions.end(),
                [&need](const auto& e) { return text::lowerAscii(e.position.code) == need.id; });
            const std::string label = text::lowerAscii(entry.position.label);
            // Adds the sport and the need to a failure message, since the same check runs for many
            // pairs.
            SCOPED_TRACE(sport->id() + " " + need.id);
            EXPECT_EQ(CatalogLabels::teamCoverageBanner(*en, "Rovers", need.id, sport->id()),
                      "Rovers needs another " + label + " before the next match.");
        }
    }
}

TEST_F(TeamsLibraryModelTest, AnUprightPhoneStaysInTheListThroughEveryChangeButTheLayoutPick) {
    addTeam("t1", "Rovers", "club", 3);
    addTeam("t2", "United", "opponent", 0);
    const auto library = model(TeamsLibraryModel::repositoryPorts(*container));
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    library->setPhone(true);
    // The steps run in this order on one model and build on each other. The chip removal, for
    // instance, takes away the chip that the filter step before it created.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"sort", [&] { library->setSort(static_cast<int>(TeamLibrarySort::name)); }},
        {"filter", [&] { library->setOwnOnly(true); }},
        {"chip removal", [&] { library->removeChip(0); }},
        {"sheet apply",
         [&] {
             // The caller owns the sheet that openFilterSheet returns, so it is put into a
             // unique_ptr and goes away at the end of the step.
             std::unique_ptr<TeamLibraryFilterSheetModel> sheet(library->openFilterSheet());
             sheet->setSquadSize(static_cast<int>(TeamLibrarySquadSize::deep));
             sheet->apply();
         }},
        {"clear filters", [&] { library->clearFilters(); }},
        {"reset", [&] { library->resetQuery(); }},
    };
    for (const auto& [what, change] : changes) {
        change();
        EXPECT_EQ(library->layout(), QStringLiteral("list")) << what;
    }
    // Only the toggle is a choice, and the choice outlives "Clear filters"; the view hears it.
    QSignalSpy shown(library.get(), &TeamsLibraryModel::queryChanged);
    // Even here, in the upright phone view, an explicit pick replaces the list with the grid and
    // is announced once.
    library->chooseLayout(QStringLiteral("grid"));
    EXPECT_EQ(shown.count(), 1);
    library->clearFilters();
    library->setSort(static_cast<int>(TeamLibrarySort::squadSize));
    EXPECT_EQ(library->layout(), QStringLiteral("grid"));
}

TEST_F(TeamsLibraryModelTest, TheSheetsDraftReachesTheLibraryOnlyThroughItsResultsButton) {
    addTeam("t1", "Rovers", "club", 3);
    addTeam("t2", "United", "opponent", 0);
    const auto library = model(TeamsLibraryModel::repositoryPorts(*container));
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    // Narrows the library to Rovers, the one name with an "r", so the sheet opens on a count of 1.
    library->setSearch(QStringLiteral("r"));
    library->setSort(static_cast<int>(TeamLibrarySort::name));

    std::unique_ptr<TeamLibraryFilterSheetModel> sheet(library->openFilterSheet());
    QSignalSpy changed(sheet.get(), &TeamLibraryFilterSheetModel::changed);
    EXPECT_EQ(sheet->squadLabel(), QStringLiteral("Any size"));
    // The sheet starts with the library's search already in its draft, so it counts one team and
    // not two.
    EXPECT_EQ(sheet->showLabel(), QStringLiteral("Show 1 team"));
    // Rovers has three players and this size starts at 26, so the draft's count drops to 0.
    sheet->setSquadSize(static_cast<int>(TeamLibrarySquadSize::deep));
    sheet->setOwnOnly(true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(sheet->showLabel(), QStringLiteral("Show 0 teams"));  // the count follows the draft
    EXPECT_EQ(sheet->squadLabel(), QStringLiteral("26 or more"));
    EXPECT_EQ(library->query().squadSize, TeamLibrarySquadSize::any);  // the library waits
    sheet->setOwnOnly(true);
    EXPECT_EQ(changed.count(), 2);  // an unchanged value says nothing

    // Reset keeps the opened search, tab and layout but gives the sort back to recent.
    sheet->reset();
    // The comparison with a query that holds nothing but the search also proves that the size, the
    // own-team filter and the sort by name are back at their defaults.
    EXPECT_EQ(sheet->draft(), (TeamLibraryQuery{.search = "r"}));
    sheet->setOnboarding(static_cast<int>(TeamLibraryOnboardingFilter::incomplete));
    sheet->apply();
    // Applying replaces the library's whole query, so its sort by name is gone too, although the
    // sheet did not touch the sort after the reset.
    EXPECT_EQ(library->query(),
              (TeamLibraryQuery{.search = "r", .onboarding = TeamLibraryOnboardingFilter::incomplete}));

    // The bar's chips: the search alone makes none, each filter one that takes only itself away.
    library->setOwnOnly(true);
    // Chips have a fixed order that does not follow the order of setting: "Your team" comes first
    // although "Incomplete" was set earlier. Index 0 therefore removes the own-team filter.
    EXPECT_EQ(library->activeChips(),
              (QStringList{QStringLiteral("Your team"), QStringLiteral("Incomplete")}));
    EXPECT_EQ(library->onboardingChip(), QStringLiteral("Incomplete"));
    EXPECT_EQ(library->squadChip(), QString());
    library->removeChip(0);
    EXPECT_FALSE(library->ownOnly());
    // One chip is left at this point, so index 5 is out of range.
    library->removeChip(5);  // a stale index changes nothing
    EXPECT_EQ(library->activeChips(), QStringList{QStringLiteral("Incomplete")});
    library->removeChip(0);
    EXPECT_TRUE(library->activeChips().isEmpty());
    EXPECT_TRUE(library->hasActiveFilters());  // the search still counts
    // The sort went back to the default with the sheet's reset, so removing the chips had nothing
    // to do with it.
    EXPECT_EQ(library->sortLabel(), QStringLiteral("Recently updated"));
}

TEST_F(TeamsLibraryModelTest, CardRowsCarryLineMetersAndAtMostThreeAvatars) {
    // Five, three and no players lie above, at and below the limit of three avatars.
    addTeam("five", "Five", "club", 5);
    addTeam("three", "Three", "opponent", 3);
    addTeam("none", "None", "opponent", 0);
    const auto library = model(TeamsLibraryModel::repositoryPorts(*container));
    // The teams come before their players: wait for both.
    ASSERT_TRUE(waitUntil([&] {
        const auto& rows = library->cards()->rows();
        return rows.size() == 3 && std::any_of(rows.begin(), rows.end(), [](const TeamLibraryCardRow& row) {
                   return row.teamId == QLatin1String("five") && row.morePlayers == 2;
               });
    }));
    // Returns a copy, so the row stays valid if the card list changes later. An unknown id records
    // a failure and gives back an empty row, which lets the remaining checks run.
    const auto rowOf = [&](const char* id) {
        for (const TeamLibraryCardRow& row : library->cards()->rows()) {
            if (row.teamId == QLatin1String(id)) {
                return row;
            }
        }
        ADD_FAILURE() << id;
        return TeamLibraryCardRow{};
    };
    const TeamLibraryCardRow five = rowOf("five");
    // "Player 0" shortens to "P0". The first three players become avatars and the other two are
    // counted in morePlayers.
    EXPECT_EQ(five.avatarInitials, (QStringList{"P0", "P1", "P2"}));
    EXPECT_EQ(five.avatarPhotos.size(), 3);
    EXPECT_EQ(five.morePlayers, 2);
    EXPECT_EQ(five.lineLabels, (QStringList{"GK", "DEF", "MID", "FWD"}));
    EXPECT_EQ(five.lineKinds, (QStringList{"gk", "def", "mid", "att"}));
    // All five are CM and so count in the midfield, the third of the four lines. The lists for
    // labels, kinds, counts and progress share this order.
    EXPECT_EQ(five.lineCounts, (QList<int>{0, 0, 5, 0}));
    ASSERT_EQ(five.lineProgress.size(), 4);
    // The midfield meter is filled against a target of 8, so five players give 0.625.
    EXPECT_DOUBLE_EQ(five.lineProgress[2], 5.0 / 8.0);
    EXPECT_DOUBLE_EQ(five.lineProgress[0], 0.0);

    EXPECT_EQ(rowOf("three").avatarInitials.size(), 3);
    EXPECT_EQ(rowOf("three").morePlayers, 0);
    const TeamLibraryCardRow none = rowOf("none");
    EXPECT_TRUE(none.avatarInitials.isEmpty());
    EXPECT_EQ(none.playersLabel, QStringLiteral("No players"));
    EXPECT_EQ(none.completion, 0.0);
    EXPECT_FALSE(none.onboarded);
}

TEST_F(TeamsLibraryModelTest, ARefusedDeleteKeepsTheCardAndReportsTheError) {
    addTeam("t1", "Rovers", "club", 0);
    // The delete port answers with a future that has already failed, as a refused write would. The
    // alignment port is left empty because this test does not need it.
    const auto library =
        model({.deleteTeam =
                   [](std::string) {
                       return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(AppException(
                           "You can view this workspace but cannot make changes.", "workspace_read_only")));
                   },
               .alignToWorkspaceSport = {}});
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 1; }));
    QSignalSpy failed(library.get(), &TeamsLibraryModel::failed);
    QSignalSpy deleted(library.get(), &TeamsLibraryModel::deleted);
    library->deleteTeam(QStringLiteral("t1"));
    // The failure arrives through the event loop. Waiting for it first gives meaning to the checks
    // below that nothing was deleted.
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.front().front().toString(),
              QStringLiteral("You can view this workspace but cannot make changes."));
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_EQ(library->cards()->rowCount(), 1);
}

// A delete the repository refuses, for each failure a write raises, in English and German: the
// failure's catalog text (the generic one for an error without a code), and the card stays.
TEST_F(TeamsLibraryModelTest, ARefusedDeleteSaysWhyInTheCoachsLanguage) {
    addTeam("t1", "Rovers", "club", 0);
    const auto failures = ::corvane::testing::databaseFailuresAndTexts();
    // Shared with the port by reference, so one model can be given a different failure for each
    // delete.
    std::exception_ptr current;
    for (const char* language : {"en", "de"}) {
        // Replaces the texts before a model is built for this language. The model of the previous
        // round was destroyed at the end of the loop body, so none is left that could still use
        // the old texts.
        texts.en = lookupAppLocalizations(Locale(language));
        const auto library = model({.deleteTeam =
                                        [&current](std::string) {
                                            return QtFuture::makeExceptionalFuture<void>(current);
                                        },
                                    .alignToWorkspaceSport = {}});
        ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 1; }));
        QSignalSpy failed(library.get(), &TeamsLibraryModel::failed);
        for (std::size_t f = 0; f < failures.size(); ++f) {
            SCOPED_TRACE(std::string(language) + " failure " + std::to_string(f));
            // Must be set before the delete, because the port reads it when it is called.
            current = failures[f].error;
            library->deleteTeam(QStringLiteral("t1"));
            // The spy is not cleared between rounds, so failure number f brings its count to f +
            // 1. Waiting here also keeps one delete from overlapping the next.
            ASSERT_TRUE(waitUntil([&] { return failed.count() == static_cast<qsizetype>(f + 1); }));
            // Each entry names its text as a pointer to a member function, so the same table works
            // for both languages.
            EXPECT_EQ(failed.last().front().toString().toStdString(),
                      std::string((texts.en.get()->*failures[f].text)()));
        }
        EXPECT_EQ(library->cards()->rowCount(), 1);
    }
}

TEST_F(TeamsLibraryModelTest, OutsideFootballTeamsTakeTheWorkspaceSportOnceWhenTheUserMayWrite) {
    // The access changes before the model exists, so the first teams it sees already belong to a
    // handball workspace.
    access->set(ownerOf("w1", WorkspaceRole::owner, "handball"));
    // Stored with a foreign sport and an empty formation; both are expected to change below.
    addTeam("t1", "Rovers", "club", 0, "football", "");
    std::vector<std::string> aligned;
    const auto library =
        model({.deleteTeam = {}, .alignToWorkspaceSport = [&](db::Team team) {
                   // Notes the id and then passes the team to the real repository, so the test
                   // sees both how often the port is called and what ends up stored.
                   aligned.push_back(team.id);
                   return container->read(teamRepositoryProvider)->alignToWorkspaceSport(team);
               }});
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 1; }));
    // Waits on the provider's teams, since the number of cards stays the same when a team only
    // changes its sport.
    ASSERT_TRUE(waitUntil([&] {
        const auto& teams = container->read(teamsProvider)->state();
        return teams.value && !teams.value->empty() && teams.value->front().sportId == "handball";
    }));
    const db::Team stored = container->read(teamsProvider)->state().value->front();
    EXPECT_EQ(stored.preferredFormation,
              sports::SportRegistry::require("handball").composition().defaultFormationId);
    // The aligned team came back through the provider and updated the model, yet it was not handed
    // over a second time.
    EXPECT_EQ(aligned, std::vector<std::string>{"t1"});

    // A viewer's screen hands nothing over.
    access->set(ownerOf("w1", WorkspaceRole::viewer, "handball"));
    // The model must have taken in the viewer role before the next team arrives, or that team
    // could still be handled with the owner's rights.
    ASSERT_TRUE(waitUntil([&] { return library->showViewOnly(); }));
    // A rugby team in a handball workspace is what an owner's screen would hand over, so an
    // unchanged list shows that the role made the difference.
    addTeam("t2", "United", "opponent", 0, "rugby", "");
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    EXPECT_EQ(aligned, std::vector<std::string>{"t1"});
}

TEST_F(TeamsLibraryModelTest, AFootballWorkspaceAlignsNoTeam) {
    // The team's sport differs from the workspace's, as in the test before, but here the workspace
    // plays football.
    addTeam("t1", "Rovers", "club", 0, "handball", "");
    std::vector<std::string> aligned;
    const auto library = model({.deleteTeam = {}, .alignToWorkspaceSport = [&](db::Team team) {
                                    aligned.push_back(team.id);
                                    return QtFuture::makeReadyFuture(true);
                                }});
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 1; }));
    // A second foreign team makes the model look at its teams again, which checks later updates as
    // well as the first load.
    addTeam("t2", "United", "opponent", 0, "rugby", "");
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    EXPECT_TRUE(aligned.empty());
    // The stored sport is checked too, so the team is known to be unchanged and not merely
    // unreported.
    EXPECT_EQ(container->read(teamsProvider)->state().value->front().sportId, "handball");
}

TEST_F(TeamsLibraryModelTest, AlignmentsRunOneAfterTheOtherAndAFailureIsNotRetried) {
    access->set(ownerOf("w1", WorkspaceRole::owner, "handball"));
    addTeam("t1", "Rovers", "club", 0, "football", "");
    addTeam("t2", "United", "opponent", 0, "football", "4-4-2");
    std::vector<std::string> aligned;
    // Keeps each write's promise alive so the test decides when and how it ends. A QPromise
    // destroyed before it finishes would cancel its future.
    std::vector<std::shared_ptr<QPromise<bool>>> writes;
    const auto library = model({.deleteTeam = {}, .alignToWorkspaceSport = [&](db::Team team) {
                                    aligned.push_back(team.id);
                                    writes.push_back(std::make_shared<QPromise<bool>>());
                                    // The future has to be started before it is given out, so the
                                    // model sees a write that is running and not yet finished.
                                    writes.back()->start();
                                    return writes.back()->future();
                                }});
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    // Stops the test if anything but t1 was handed over, because writes[0] is used below.
    ASSERT_EQ(aligned, std::vector<std::string>{"t1"});
    // The second team waits for the first team's write, here a failure.
    runEventsFor(50);
    // Nothing can be waited for when the expected result is that nothing happens, so events run
    // for a while first. A second hand-over would show up in that time.
    EXPECT_EQ(aligned.size(), 1U);
    // The future counts as finished after finish(), so the exception alone would not release the
    // next team.
    writes[0]->setException(std::make_exception_ptr(AppException("Refused.", "workspace_read_only")));
    writes[0]->finish();
    // A failed write still lets the queue move on to t2.
    ASSERT_TRUE(waitUntil([&] { return aligned.size() == 2; }));
    EXPECT_EQ(aligned[1], "t2");
    writes[1]->addResult(true);
    writes[1]->finish();

    // Later rebuilds hand over only the teams not seen yet.
    addTeam("t3", "Athletic", "opponent", 0, "football", "");
    ASSERT_TRUE(waitUntil([&] { return aligned.size() == 3; }));
    writes[2]->addResult(true);
    writes[2]->finish();
    // Gives a repeated attempt for t1 time to appear. The exact list below then shows each team
    // handed over once, the failed one included.
    runEventsFor(50);
    EXPECT_EQ(aligned, (std::vector<std::string>{"t1", "t2", "t3"}));
}

TEST_F(TeamsLibraryModelTest, TheCatalogFlowsPickTheTeamToImportIntoAndSayWhatCameOfIt) {
    std::vector<std::string> importedInto;
    std::vector<std::string> clubKinds;
    // Read by reference on each call of cloudAvailable, so the test can go online without building
    // a new model.
    bool cloud = false;
    TeamsLibraryModel::Ports ports{
        .deleteTeam = {},
        .alignToWorkspaceSport = {},
        .cloudAvailable = [&] { return cloud; },
        .importClub =
            [&](std::string kind, import::ImportGateView, const AppLocalizations*) {
                clubKinds.push_back(kind);
                db::Team team{};
                team.id = "new";
                return QtFuture::makeReadyFuture(std::optional<db::Team>(team));
            },
        .importPlayers =
            [&](db::Team team, import::ImportGateView view, const AppLocalizations*) {
                // The model is alive while the flow runs, so the view it passes must report that
                // it is still mounted.
                EXPECT_TRUE(view.mounted());
                importedInto.push_back(team.id);
                db::Player player{};
                player.displayName = "Ben Stone";
                return QtFuture::makeReadyFuture(std::optional<std::vector<db::Player>>(std::vector{player}));
            },
    };
    const auto library = model(ports);
    QSignalSpy notices(library.get(), &TeamsLibraryModel::notice);
    QSignalSpy keys(library.get(), &TeamsLibraryModel::noticeKey);
    QSignalSpy created(library.get(), &TeamsLibraryModel::created);
    // Waits for the end of loading, as the workspace has no teams and there is no card to wait
    // for.
    ASSERT_TRUE(waitUntil([&] { return !library->loading(); }));

    // Offline (here: local mode) nothing is offered and the import says why.
    EXPECT_FALSE(library->catalogOffered());
    library->importPlayers();
    // This message arrives as a catalog key through noticeKey, while the ones below arrive as
    // finished text through notice.
    ASSERT_EQ(keys.count(), 1);
    EXPECT_EQ(keys.front().front().toString(), "onlineSignInCloud");

    cloud = true;
    EXPECT_TRUE(library->catalogOffered());
    EXPECT_EQ(library->createHint().left(24), QStringLiteral("Start from a blank team,"));
    library->importPlayers();
    // Without a team the import is refused within the call, so no waiting is needed. The port is
    // not reached, which the later check of importedInto confirms.
    ASSERT_EQ(notices.count(), 1);
    // takeFirst also empties the spy, so the next notice is again counted as the first.
    EXPECT_EQ(notices.takeFirst().front().toString(), "Add a team before importing players.");

    // The first club before the first team, the home club before both.
    addTeam("o1", "Athletic", "opponent", 0);
    addTeam("c1", "Rovers", "club", 0);
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 2; }));
    library->importPlayers();
    ASSERT_TRUE(waitUntil([&] { return notices.count() == 1; }));
    // The notice names the player because the flow returned exactly one.
    EXPECT_EQ(notices.takeFirst().front().toString(), "Added Ben Stone");
    EXPECT_EQ(importedInto, std::vector<std::string>{"c1"});

    library->createFromCatalog(QStringLiteral("opponent"));
    ASSERT_TRUE(waitUntil([&] { return created.count() == 1; }));
    // The created signal carries the id of the returned team, and the kind reached the port
    // unchanged.
    EXPECT_EQ(created.front().front().toString(), "new");
    EXPECT_EQ(clubKinds, std::vector<std::string>{"opponent"});
}

TEST_F(TeamsLibraryModelTest, ARunningImportShowsItsProgressUntilItEndsAndStartsNoSecond) {
    addTeam("c1", "Rovers", "club", 0);
    int flows = 0;
    // Stays open after the flow starts, which holds the import in its running state until the test
    // ends it.
    QPromise<std::optional<std::vector<db::Player>>> writing;
    TeamsLibraryModel::Ports ports{
        .deleteTeam = {},
        .alignToWorkspaceSport = {},
        .cloudAvailable = [] { return true; },
        .importPlayers =
            [&](db::Team, import::ImportGateView view, const AppLocalizations*) {
                // Counts how often the flow is started. A second start would raise it to 2.
                ++flows;
                // The picker answered: the rows are being written.
                view.importStarted();
                writing.start();
                return writing.future();
            },
    };
    const auto library = model(ports);
    ASSERT_TRUE(waitUntil([&] { return library->cards()->rowCount() == 1; }));
    QSignalSpy failed(library.get(), &TeamsLibraryModel::failed);
    EXPECT_FALSE(library->importing());
    library->importPlayers();
    // The flow reports its start while importPlayers is still running, so the state is visible
    // right after the call.
    EXPECT_TRUE(library->importing());
    // Ignored because the first import has not ended yet.
    library->importPlayers();
    EXPECT_EQ(flows, 1);

    // With an empty code the exception's own message is what the user gets to see.
    writing.setException(std::make_exception_ptr(AppException("The sports service failed.", "")));
    writing.finish();
    // A failed import also has to clear the running state, otherwise the screen would stay blocked
    // for further imports.
    ASSERT_TRUE(waitUntil([&] { return !library->importing(); }));
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.front().front().toString(), "The sports service failed.");
}

/// Answers every pick with the next scripted path (none for a cancel).
class ScriptedImagePicker final : public TeamImagePicker {
public:
    std::vector<std::optional<std::string>> answers;
    QFuture<std::optional<std::string>> pickImage() override {
        // Once the script has run out, further picks count as cancelled.
        std::optional<std::string> next = answers.empty() ? std::nullopt : answers.front();
        if (!answers.empty()) {
            answers.erase(answers.begin());
        }
        return QtFuture::makeReadyFuture(next);
    }
};

TEST_F(TeamsLibraryModelTest, ChangeLogoProcessesThePickedImageAndKeepsTheLogoOnARefusal) {
    addTeam("t1", "Rovers", "club", 0);
    QTemporaryDir support;
    const QString png = support.filePath(QStringLiteral("crest.png"));
    // Wider than the stored size and fully transparent, so one picture tests both the scaling and
    // the choice of file format.
    QImage crest(900, 600, QImage::Format_ARGB32);
    crest.fill(Qt::transparent);
    ASSERT_TRUE(crest.save(png));
    const QString huge = support.filePath(QStringLiteral("huge.png"));
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Exactly one byte over the limit. Setting the size is enough, as the file is to be
        // refused for its size and not its content.
        file.resize(PhotoProcessor::kMaxInputBytes + 1);
    }
    const QString junk = support.filePath(QStringLiteral("junk.png"));
    {
        QFile file(junk);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // Small enough to pass the size limit, so it fails when it is read as an image. Leaving
        // the block closes the file and writes the text to disk.
        file.write("not an image");
    }
    auto picker = std::make_shared<ScriptedImagePicker>();
    // One answer for each changeLogo call below, in the same order: cancel, too large, not an
    // image, valid.
    picker->answers = {std::nullopt, huge.toStdString(), junk.toStdString(), png.toStdString()};
    // The processor gets the temporary folder as its base, so the logos it writes end up there and
    // are removed with it.
    TeamEditorModel editor(*container, texts, QStringLiteral("t1"), nullptr, picker,
                           std::make_shared<const PhotoProcessor>(support.path()));
    ASSERT_TRUE(waitUntil([&] { return editor.found(); }));
    QSignalSpy failed(&editor, &TeamEditorModel::failed);
    // Reads the row from the database on every call, so the checks see what was saved and not what
    // the editor currently holds.
    const auto stored = [&] {
        return await(
            database->selectSingle(db::Query<db::TeamsTable>().where(db::TeamsTable::id.equals("t1"))));
    };

    editor.changeLogo();  // cancelled: nothing happens
    // A cancel sends no signal to wait for, so the pending events are run before checking that
    // nothing changed.
    testing::drainEvents();
    EXPECT_EQ(failed.count(), 0);
    EXPECT_EQ(stored().logoVersion, 0);

    editor.changeLogo();
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    // Taking the entry out resets the count, so the wait for the next refusal again expects 1.
    EXPECT_EQ(failed.takeFirst().at(0).toString(), QStringLiteral("The image is larger than 10 MB."));
    editor.changeLogo();
    ASSERT_TRUE(waitUntil([&] { return failed.count() == 1; }));
    EXPECT_EQ(failed.takeFirst().at(0).toString(), QStringLiteral("That image format is not supported."));
    // Neither refused image may leave a path behind.
    EXPECT_FALSE(stored().localLogoPath.has_value());

    editor.changeLogo();
    ASSERT_TRUE(waitUntil([&] { return stored().localLogoPath.has_value(); }));
    const QString path = QString::fromStdString(*stored().localLogoPath);
    // The saved file is a new one under the base folder, sorted by workspace, with the team id at
    // the start of its name. The picked file itself is not referenced.
    EXPECT_TRUE(path.startsWith(support.filePath(QStringLiteral("team-logos/w1/t1_")))) << path.toStdString();
    EXPECT_TRUE(path.endsWith(QStringLiteral(".png")));  // transparency keeps PNG
    // The width shrinks from 900 to 512.
    EXPECT_EQ(QImage(path).width(), 512);
    // One successful change raises the version from 0 to 1; the cancel and the two refusals before
    // it did not count.
    EXPECT_EQ(stored().logoVersion, 1);
    // The editor learns of the new path from the stored team, which can arrive a little later than
    // the write, so this waits instead of comparing at once.
    ASSERT_TRUE(waitUntil([&] { return editor.logoSource() == path; }));
    EXPECT_EQ(failed.count(), 0);
}

}  // namespace
}  // namespace corvane::teams
