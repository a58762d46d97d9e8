/*
 * These tests drive SportsCatalogPickerState without any view: they set a query or pick a country
 * and league, wait for the returned future, then read the lists, the selection and the error.
 * PickerScene supplies the scripted proxy, the English texts and a fixed year. Replies are keyed
 * by exact request path, so a wrongly built path shows up as a failed search. Comparing the number
 * of recorded paths before and after a step shows whether it made requests.
 */
#include "features/import/presentation/sports_catalog_picker_state.h"

#include <gtest/gtest.h>

#include <QPromise>

#include "l10n/app_localizations.h"
#include "tests/features/import/presentation/scripted_proxy.h"
#include "tests/support/qt_wait.h"
#include "tests/support/test_values.h"

namespace corvane::import {
namespace {

using ::corvane::testing::await;
using ::corvane::testing::j;

// The picker over a scripted proxy.
struct PickerScene : testing::ScriptedProxy {
    // Options takes this as a raw pointer, so the scene has to outlive the pickers made from it.
    std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));

    std::shared_ptr<SportsCatalogPickerState> picker(SportsCatalogLevel level,
                                                     std::optional<std::string> teamId = std::nullopt,
                                                     std::string sport = "football") {
        // The season 2024 and the current year 2026 differ on purpose of the paths below: a
        // request built from the year would ask for season=2026, which has no reply.
        return std::make_shared<SportsCatalogPickerState>(SportsCatalogPickerState::Options{
            level, std::move(sport), std::move(teamId), 2024, std::string("Rovers"), true,
            [this] { return client; }, en.get(),
            [] {
                return 2026;
            }});
    }
};

// Two of the three names start with Ben, so the query "ben" leaves more than one row but not all
// of them.
constexpr const char* kSquad = R"({"response": [{"team": {"id": 9001, "name": "Rovers"}, "players": [
    {"id": 1, "name": "Alex Keeper"}, {"id": 2, "name": "Ben Stone"}, {"id": 3, "name": "Ben Wall"}]}]})";

std::vector<std::string> namesOf(const std::vector<SportsCatalogItem>& items) {
    std::vector<std::string> names;
    for (const SportsCatalogItem& item : items) {
        names.push_back(item.name);
    }
    return names;
}

TEST(SportsCatalogPickerStateTest, ATeamsSquadLoadsOnceAndTypingFiltersItWithoutRequests) {
    PickerScene scene;
    scene.replies["players/squads?team=9001"] = kSquad;
    scene.replies["players?team=9001&season=2024"] = R"({"response": []})";
    // The id is given with spaces around it while the replies are keyed on the bare 9001, so the
    // squad loads only if the id is trimmed before the path is built.
    const auto picker = scene.picker(SportsCatalogLevel::player, " 9001 ");
    ASSERT_TRUE(picker->teamScoped());
    await(picker->opened());
    // The count is taken after loading instead of being written as a number, so the check below
    // says only that typing and searching add nothing to it.
    const std::size_t requests = scene.paths.size();
    EXPECT_EQ(namesOf(picker->results()), (std::vector<std::string>{"Alex Keeper", "Ben Stone", "Ben Wall"}));
    picker->setQuery("ben");
    EXPECT_EQ(namesOf(picker->results()), (std::vector<std::string>{"Ben Stone", "Ben Wall"}));
    await(picker->search());
    EXPECT_EQ(scene.paths.size(), requests);

    // Select all listed after the filter, then one more: the count covers them all, in order.
    picker->selectAllVisible();
    // With the filter gone, row 0 is Alex Keeper, who was hidden when the other two were selected.
    // He comes first in the list but last in the selection, which keeps the order of picking.
    picker->setQuery("");
    picker->toggle(picker->results()[0]);
    EXPECT_EQ(namesOf(picker->selectedItems()),
              (std::vector<std::string>{"Ben Stone", "Ben Wall", "Alex Keeper"}));
    EXPECT_TRUE(picker->allVisibleSelected());
    picker->setQuery("ben");
    // Only the rows under the current filter are cleared: Ben Stone and Ben Wall go, while the
    // hidden Alex Keeper stays selected.
    picker->clearVisibleSelection();
    EXPECT_EQ(namesOf(picker->selectedItems()), std::vector<std::string>{"Alex Keeper"});
}

TEST(SportsCatalogPickerStateTest, AFailedSquadShowsItsErrorAndIsNotAskedAgain) {
    PickerScene scene;
    // No replies are set, so the squad request fails. The squad still counts as loaded afterwards,
    // and a later search must not send the request again.
    const auto picker = scene.picker(SportsCatalogLevel::player, "9001");
    await(picker->opened());
    EXPECT_TRUE(picker->squadLoaded());
    EXPECT_EQ(picker->error(), "Sports search failed.");
    EXPECT_TRUE(picker->results().empty());
    const std::size_t requests = scene.paths.size();
    await(picker->search());
    EXPECT_EQ(scene.paths.size(), requests);
}

TEST(SportsCatalogPickerStateTest, SearchingLeavesBrowsingAndLeaguesListTheirCurrentSeason) {
    PickerScene scene;
    scene.replies["countries"] = R"({"response": [{"name": "England"}]})";
    // The season flagged current is the second one. Choosing the league must therefore ask for
    // season=2024; taking the first entry, 2023, would miss the reply below.
    scene.replies["leagues?country=England&current=true"] =
        R"({"response": [{"league": {"id": 39, "name": "Premier"}, "seasons": [{"year": 2023}, {"year": 2024, "current": true}]}]})";
    // The third row has no id and must be left out of the list, while the first two share one id.
    scene.replies["teams?league=39&season=2024"] =
        R"({"response": [{"team": {"id": 9001, "name": "Rovers"}}, {"team": {"id": 9001, "name": "Rovers FC"}}, {"team": {"name": "no id"}}]})";
    scene.replies["teams?search=rov"] = R"({"response": [{"team": {"id": 9001, "name": "Rovers"}}]})";
    const auto picker = scene.picker(SportsCatalogLevel::team);

    await(picker->loadCountries());
    ASSERT_EQ(picker->countries().size(), 1u);
    await(picker->selectCountry("England"));
    EXPECT_EQ(picker->country(), "England");
    ASSERT_EQ(picker->leagues().size(), 1u);
    await(picker->selectLeague(picker->leagues()[0]));
    EXPECT_TRUE(picker->leagues().empty());
    // The same id twice closes with one item, at its first place with its last value.
    EXPECT_EQ(namesOf(picker->listedItems()), std::vector<std::string>{"Rovers FC"});

    picker->setQuery("ro");
    // Requests made while browsing are forgotten here, so an empty list proves that "ro" sent
    // nothing.
    scene.paths.clear();
    await(picker->search());
    EXPECT_TRUE(scene.paths.empty());  // fewer than three letters
    picker->setQuery("rov");
    await(picker->search());
    EXPECT_EQ(namesOf(picker->results()), std::vector<std::string>{"Rovers"});
    // A search that runs drops the browsing state: both the chosen country and the loaded list of
    // countries are gone.
    EXPECT_FALSE(picker->country());
    EXPECT_TRUE(picker->countries().empty());

    // A span such as "2022-2023" yields its first year, 2022; with no seasons at all the second
    // argument, 2026, is returned.
    EXPECT_EQ(SportsCatalogPickerState::seasonOf(j(R"({"seasons": [{"season": "2022-2023"}]})"), 2026), 2022);
    EXPECT_EQ(SportsCatalogPickerState::seasonOf(j(R"({"seasons": []})"), 2026), 2026);
}

TEST(SportsCatalogPickerStateTest, WithoutAClientTheSearchAsksForTheKeyAndAPlayerSearchNeedsTheClub) {
    PickerScene scene;
    // Built by hand because picker() always supplies a client, and this case needs a callback that
    // returns a null pointer.
    auto offline = std::make_shared<SportsCatalogPickerState>(SportsCatalogPickerState::Options{
        SportsCatalogLevel::team, "football", std::nullopt, std::nullopt, std::nullopt, false,
        [] { return std::shared_ptr<SportsProxyClient>(); }, scene.en.get(),
        [] {
            return 2026;
        }});
    await(offline->search());
    EXPECT_EQ(offline->error(), "Add your API-Sports key in Settings.");

    // The reply succeeds with an empty list, so the message checked below comes from the picker's
    // handling of no players found without a team, not from a failed request.
    scene.replies["players?search=nobody&season=2024"] = R"({"response": []})";
    const auto players = scene.picker(SportsCatalogLevel::player);
    players->setQuery("nobody");
    await(players->search());
    EXPECT_EQ(players->error(), "Import this club from API-Sports first, then search its squad.");
}

}  // namespace
}  // namespace corvane::import
