/*
 * Checks how the field view library turns a list of catalogue items and a query into the snapshot
 * a page shows. The presenter narrows the items by tab, search, chip and favourites, sorts what is
 * left, resolves the selection and cuts the results to the visible count. Names reach it through a
 * callback, so search and sorting can work on localized names. The tests share one small catalogue
 * and compare ids, whose order is part of the expected result.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "features/field_views/presentation/rules/field_views_presenter.h"

namespace corvane::field_views {
namespace {

using mapping::FieldViewCoverage;

// The defaults describe a custom, full-field perspective view, unused, not a favourite and without
// a photo, so a test names just what differs. Designated initializers must follow the order of
// these fields, which matters when one is added or moved.
struct ItemValues {
    std::string id;
    std::string name;
    bool builtIn = false;
    FieldViewCoverage coverage = FieldViewCoverage::full;
    FieldViewCameraMode mode = FieldViewCameraMode::perspective;
    std::int64_t usage = 0;
    bool favorite = false;
    int updatedSeconds = 0;
    bool photo = false;
};

// Builds a catalogue item from the short form. The calibration status is the same for all, and the
// update time is a small number of seconds because the tests depend on its order alone.
FieldViewCatalogItem item(const ItemValues& values) {
    FieldViewCatalogItem made{};
    made.view.id = values.id;
    made.view.name = values.name;
    // The source type decides the tab: built-in items are expected under presets, custom ones
    // under mine.
    made.view.sourceType = values.builtIn ? "built_in" : "custom";
    made.view.calibrationStatus = "validated";
    made.view.updatedAt = Timestamp(std::chrono::seconds(values.updatedSeconds));
    // The path is left unset without a photo; a search for "photo" is expected to find just the
    // item that has one.
    if (values.photo) {
        made.view.localImagePath = "/photos/" + values.id + ".jpg";
    }
    made.coverage = values.coverage;
    made.cameraMode = values.mode;
    made.usageCount = values.usage;
    made.isFavorite = values.favorite;
    return made;
}

// Built-in views show under a localized name that differs from the stored one.
const std::map<std::string, std::string> kLocalized = {{"b-broadcast", "Übertragung"},
                                                       {"b-top", "Draufsicht"}};

// Falls back to the stored name for custom items and for built-in ones without a translation, such
// as "b-goal-a". The tests pass this function to the presenter as its source of display names.
std::string displayName(const FieldViewCatalogItem& i) {
    const auto found = kLocalized.find(i.view.id);
    return i.isBuiltIn() && found != kLocalized.end() ? found->second : i.view.name;
}

// Reduces items to their ids in order, so one comparison checks both which items came back and how
// they were sorted.
std::vector<std::string> ids(const std::vector<FieldViewCatalogItem>& items) {
    std::vector<std::string> out;
    for (const auto& i : items) {
        out.push_back(i.view.id);
    }
    return out;
}

// Holds three built-in items followed by three custom ones. Some tests rely on these positions, so
// inserting an item means checking them. The test framework makes a new fixture for each test, so
// items added in one do not reach the next.
class FieldViewsPresenterTest : public ::testing::Test {
protected:
    // Stored order is by stored name, as the repository gives it.
    std::vector<FieldViewCatalogItem> items = {
        item({.id = "b-broadcast", .name = "Broadcast", .builtIn = true, .usage = 3, .updatedSeconds = 10}),
        item({.id = "b-goal-a",
              .name = "Goal A, close",
              .builtIn = true,
              .coverage = FieldViewCoverage::goalA,
              .usage = 1,
              .updatedSeconds = 30}),
        item({.id = "b-top",
              .name = "Top",
              .builtIn = true,
              .mode = FieldViewCameraMode::top,
              .usage = 1,
              .favorite = true,
              .updatedSeconds = 20}),
        item({.id = "m-corner",
              .name = "corner flag",
              .coverage = FieldViewCoverage::goalB,
              .updatedSeconds = 5,
              .photo = true}),
        item({.id = "m-stand", .name = "Main stand", .usage = 2, .updatedSeconds = 50}),
        item({.id = "m-bench", .name = "Bench", .mode = FieldViewCameraMode::top, .updatedSeconds = 40}),
    };

    // Without a last selected id this behaves like a first visit, where the selection can come
    // from the query or the results alone.
    FieldViewsSnapshot build(const FieldViewsQuery& query, std::optional<std::string> last = std::nullopt) {
        return FieldViewsPresenter::build(items, displayName, last, query);
    }
};

TEST_F(FieldViewsPresenterTest, SearchMatchesTheFixedWordsAndTheDisplayNameInAnyCase) {
    // Blank text filters nothing, and surrounding spaces are ignored, as " 3d " shows. Results
    // come in the default order, most used first: "m-stand" with 2 uses leads, then "m-bench" and
    // "m-corner" tie at 0 and go by name. The umlaut cases need case folding beyond ASCII.
    const struct {
        const char* search;
        FieldViewsTab tab;
        std::vector<std::string> ids;
    } cases[] = {
        {"  ", FieldViewsTab::mine, {"m-stand", "m-bench", "m-corner"}},
        {"photo", FieldViewsTab::mine, {"m-corner"}},
        {"3D", FieldViewsTab::mine, {"m-stand", "m-corner"}},
        {" 3d ", FieldViewsTab::presets, {"b-broadcast", "b-goal-a"}},
        {"top-DOWN", FieldViewsTab::presets, {"b-top"}},
        {"end a", FieldViewsTab::presets, {"b-goal-a"}},
        {"custom", FieldViewsTab::presets, {}},
        {"übertr", FieldViewsTab::presets, {"b-broadcast"}},  // the localized name, lower-cased
        {"ÜBERTR", FieldViewsTab::presets, {"b-broadcast"}},
        {"broadcast", FieldViewsTab::presets, {"b-broadcast"}},  // the stored name is a word too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.search);
        EXPECT_EQ(ids(build(kDefaultFieldViewsQuery.copyWith({.tab = c.tab, .search = c.search})).results),
                  c.ids);
    }
}

TEST_F(FieldViewsPresenterTest, SortsAreStableSoTiesKeepTheStoredOrder) {
    // Two stored views with names equal ignoring case: they keep their stored order in every sort.
    items.push_back(item({.id = "m-twin-1", .name = "Wing", .updatedSeconds = 60}));
    // Same name but for case, same time and no uses: the twins tie under all three sorts, so
    // nothing but a stable sort keeps the first ahead.
    items.push_back(item({.id = "m-twin-2", .name = "wing", .updatedSeconds = 60}));
    // Names decide by what is displayed: "Übertragung" goes last, though its stored name
    // "Broadcast" would put it first. Ignoring case matters for "corner flag", which a plain byte
    // comparison would place after "Main stand". Recent means the latest update first, here 30,
    // 20, 10 for the presets.
    const struct {
        FieldViewSort sort;
        FieldViewsTab tab;
        std::vector<std::string> ids;
    } cases[] = {
        // Most used, then by display name ignoring case: "Draufsicht" before "Goal A, close".
        {FieldViewSort::mostUsed, FieldViewsTab::presets, {"b-broadcast", "b-top", "b-goal-a"}},
        {FieldViewSort::name, FieldViewsTab::presets, {"b-top", "b-goal-a", "b-broadcast"}},
        {FieldViewSort::recent, FieldViewsTab::presets, {"b-goal-a", "b-top", "b-broadcast"}},
        {FieldViewSort::mostUsed,
         FieldViewsTab::mine,
         {"m-stand", "m-bench", "m-corner", "m-twin-1", "m-twin-2"}},
        {FieldViewSort::name,
         FieldViewsTab::mine,
         {"m-bench", "m-corner", "m-stand", "m-twin-1", "m-twin-2"}},
        {FieldViewSort::recent,
         FieldViewsTab::mine,
         {"m-twin-1", "m-twin-2", "m-stand", "m-bench", "m-corner"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.sort)) + " " + std::string(name(c.tab)));
        EXPECT_EQ(ids(build(kDefaultFieldViewsQuery.copyWith({.tab = c.tab, .sort = c.sort})).results),
                  c.ids);
    }
    // The twins are at positions 6 and 7, after the fixture's six items. A result of 0 shows that
    // the comparison adds no tie-break of its own and leaves their order to the sort.
    EXPECT_EQ(FieldViewsPresenter::compare(items[6], items[7], FieldViewSort::name, displayName), 0);
}

TEST_F(FieldViewsPresenterTest, ChipsAndFavouritesFilterTheTab) {
    // Coverage and camera mode are separate properties, so "b-top", which covers the full field
    // from above, appears under both fullField and topDown. Chip and favourites must both match:
    // the one favourite preset is a top view, so favourites with perspective gives nothing.
    const struct {
        FieldViewChip chip;
        bool favorites;
        std::vector<std::string> ids;
    } cases[] = {
        {FieldViewChip::all, false, {"b-broadcast", "b-top", "b-goal-a"}},
        {FieldViewChip::goalA, false, {"b-goal-a"}},
        {FieldViewChip::goalB, false, {}},
        {FieldViewChip::fullField, false, {"b-broadcast", "b-top"}},
        {FieldViewChip::topDown, false, {"b-top"}},
        {FieldViewChip::perspective, false, {"b-broadcast", "b-goal-a"}},
        {FieldViewChip::all, true, {"b-top"}},
        {FieldViewChip::perspective, true, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(name(c.chip)) + (c.favorites ? " favourites" : ""));
        const FieldViewsSnapshot snapshot =
            build(kDefaultFieldViewsQuery.copyWith({.chip = c.chip, .favoritesOnly = c.favorites}));
        EXPECT_EQ(ids(snapshot.results), c.ids);
        // The totals are taken before chip and favourites apply, so they stay at 3 even when no
        // result is left. That is how a search without hits can be told from an empty tab.
        EXPECT_EQ(snapshot.tabTotal, 3);
        EXPECT_EQ(snapshot.isEmptySearch(), c.ids.empty());
        EXPECT_EQ(snapshot.presetCount, 3);
        EXPECT_EQ(snapshot.mineCount, 3);
    }
}

TEST_F(FieldViewsPresenterTest, SelectionFallsBackFromTheQueryToTheLastSelectedToTheFirstResult) {
    // An id is looked up among the items of the tab, not among the filtered results. This is why
    // "b-goal-a" stays selected while the chip hides it, and why "b-top" is selected with no
    // results at all. An id from the other tab is treated like a deleted one.
    const struct {
        const char* name;
        FieldViewsQuery query;
        std::optional<std::string> last;
        std::optional<std::string> selected;
        std::size_t results;
    } cases[] = {
        {"hidden by the chip, still selected",
         kDefaultFieldViewsQuery.copyWith({.chip = FieldViewChip::topDown, .selectedId = "b-goal-a"}),
         std::nullopt, "b-goal-a", 1},
        {"gone: the last selected", kDefaultFieldViewsQuery.copyWith({.selectedId = "deleted"}), "b-top",
         "b-top", 3},
        {"gone twice: the first result", kDefaultFieldViewsQuery.copyWith({.selectedId = "deleted"}),
         "also-gone", "b-broadcast", 3},
        {"another tab's id does not count", kDefaultFieldViewsQuery.copyWith({.selectedId = "m-stand"}),
         std::nullopt, "b-broadcast", 3},
        {"nothing to show", kDefaultFieldViewsQuery.copyWith({.chip = FieldViewChip::goalB}), "b-top",
         "b-top", 0},
        {"nothing at all", kDefaultFieldViewsQuery.copyWith({.chip = FieldViewChip::goalB}), std::nullopt,
         std::nullopt, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FieldViewsSnapshot snapshot = build(c.query, c.last);
        EXPECT_EQ(snapshot.selected ? std::optional(snapshot.selected->view.id) : std::nullopt, c.selected);
        // The snapshot's query carries the id that was resolved, so a stale id is replaced. If
        // nothing could be selected, the query keeps the id it came with.
        EXPECT_EQ(snapshot.query.selectedId, c.selected ? c.selected : c.query.selectedId);
        EXPECT_EQ(snapshot.results.size(), c.results);
    }
}

TEST_F(FieldViewsPresenterTest, AnEmptyTabIsNotAnEmptySearchAndThePageShowsTheVisibleCount) {
    // Copies the three built-in items, leaving the fixture's full list for the second half of the
    // test.
    std::vector<FieldViewCatalogItem> presetsOnly(items.begin(), items.begin() + 3);
    const FieldViewsSnapshot empty =
        FieldViewsPresenter::build(presetsOnly, displayName, std::nullopt,
                                   kDefaultFieldViewsQuery.copyWith({.tab = FieldViewsTab::mine}));
    EXPECT_EQ(empty.tabTotal, 0);
    // With no items in the tab there was nothing to search, so this state must stay distinct from
    // filters that hide everything.
    EXPECT_FALSE(empty.isEmptySearch());
    EXPECT_FALSE(empty.selected);

    // Ten more custom items make 13 with the fixture's three, enough to fill two pages of 6 and
    // start a third.
    for (int i = 0; i < 10; ++i) {
        items.push_back(item({.id = "m-extra-" + std::to_string(i), .name = "Extra " + std::to_string(i)}));
    }
    const auto mine = kDefaultFieldViewsQuery.copyWith({.tab = FieldViewsTab::mine});
    EXPECT_EQ(build(mine).results.size(), 13U);
    // The results keep their full length; just the visible part is cut. The default shows 6, and a
    // count of 18 stops at the 13 that exist.
    EXPECT_EQ(build(mine).visible.size(), 6U);
    EXPECT_EQ(build(mine.copyWith({.visibleCount = 12})).visible.size(), 12U);
    EXPECT_EQ(build(mine.copyWith({.visibleCount = 18})).visible.size(), 13U);
}

}  // namespace
}  // namespace corvane::field_views
