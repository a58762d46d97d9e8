/*
 * Checks how a list of tactics becomes a library view: searched, filtered, sorted, labelled with
 * chips and grouped into rails. Most tests feed an input and a query to TacticLibrary::build and
 * compare the ids that come out. The index tests then hold TacticLibraryIndex to the same answers,
 * with build as the reference, and check which items it takes over from an earlier index. Time is
 * passed in as kNow throughout, so the results do not depend on the clock.
 */
#include "features/tactics/domain/library/tactic_library.h"

#include <gtest/gtest.h>

#include <chrono>

#include "core/sports/sport_registry.h"

namespace corvane::tactics {
namespace {

using namespace std::chrono_literals;

// Serves both as the default update time of a row and as the present in each query, so a default
// row counts as updated right now.
const Timestamp kNow = time::fromEpochMilliseconds(1'700'000'000'000);

// The defaults make an attack tactic with no tags. It is created 100 days before kNow, so a
// recency filter that read the creation time instead of the update time would drop rows the tests
// expect.
db::Tactic tactic(std::string id, std::string name, Timestamp updatedAt = kNow) {
    db::Tactic row{};
    row.id = std::move(id);
    row.workspaceId = "w";
    row.name = std::move(name);
    row.category = "open_play";
    row.playType = "attack";
    row.phaseSide = "centre";
    row.style = "mixed";
    row.tags = "[]";
    row.status = "draft";
    row.createdAt = kNow - 100 * 24h;
    row.updatedAt = updatedAt;
    return row;
}

// Usage counts, favourites and field views stay empty here; a test that needs them sets them on
// the result.
TacticLibraryInput inputOf(std::vector<db::Tactic> tactics) {
    return {.tactics = std::move(tactics), .taxonomy = sports::SportRegistry::require("football").taxonomy()};
}

std::vector<std::string> ids(const TacticLibrarySnapshot& snapshot) {
    std::vector<std::string> out;
    for (const auto& item : snapshot.items) {
        out.push_back(item.tactic.id);
    }
    return out;
}

// Clears the play type filter, so attack and defense rows can come back from one query. Most tests
// derive their queries from this one and add only the condition they are about.
const TacticLibraryQuery kAll = TacticLibraryQuery{}.copyWith({.clearPlayType = true});

TEST(TacticLibrarySearch, MatchesTrimmedTextInAnyCaseAcrossLabelsFacetsAndTags) {
    // The play type is changed to defense here and on the next two rows, because the word attack
    // would itself match the search for att below.
    auto defended = tactic("d", "Low block");
    defended.playType = "defense";
    auto tagged = tactic("g", "Overlap");
    tagged.playType = "defense";
    tagged.tags = R"([{"key":"Lane","value":"Near post"}])";
    auto named = tactic("n", "Battle");
    named.playType = "defense";
    const auto input = inputOf({tactic("a", "Wide overload"), defended, tagged, named});

    // The search is trimmed and lowered to att. Row a matches through its play type attack and row
    // n through the letters inside Battle, while d and g contain it nowhere.
    EXPECT_EQ(ids(TacticLibrary::build(input, kAll.copyWith({.search = "  ATT "}), kNow)),
              (std::vector<std::string>{"a", "n"}));
    // None of the four names contains side, so the matches must come from the text of the phase
    // side, which all rows have.
    EXPECT_EQ(TacticLibrary::build(input, kAll.copyWith({.search = "side"}), kNow).count, 4);
    EXPECT_EQ(ids(TacticLibrary::build(input, kAll.copyWith({.search = "near post"}), kNow)),
              std::vector<std::string>{"g"});
}

TEST(TacticLibraryFilters, ApplyUsageRecencyAndTagRules) {
    // Exactly seven days old is still within the week, and one second more is not; the two rows
    // sit on either side of that limit.
    auto weekOld = tactic("week", "A", kNow - 7 * 24h);
    auto older = tactic("older", "B", kNow - 7 * 24h - 1s);
    auto tagged = tactic("tag", "C");
    // The key comes twice, first with an empty value and then with near post. The next row has
    // only the second form, so the tag query at the end can tell the two apart.
    tagged.tags = R"([{"key":"set piece","value":""},{"key":"set piece","value":"near post"}])";
    auto otherValue = tactic("other", "D");
    otherValue.tags = R"([{"key":"set piece","value":"near post"}])";
    auto input = inputOf({weekOld, older, tagged, otherValue});
    // A stored count of 0 and a missing count must both mean unused. That makes three unused rows:
    // older, tag and other.
    input.usageCounts = {{"week", 2}, {"older", 0}};

    // The rows other and tag share the update time kNow, so their ids decide, and week follows as
    // the older one.
    EXPECT_EQ(ids(TacticLibrary::build(input, kAll.copyWith({.updated = TacticLibraryUpdatedFilter::thisWeek}), kNow)),
              (std::vector<std::string>{"other", "tag", "week"}));
    EXPECT_EQ(ids(TacticLibrary::build(input, kAll.copyWith({.usedIn = TacticLibraryUsedFilter::used}), kNow)),
              std::vector<std::string>{"week"});
    EXPECT_EQ(TacticLibrary::build(input, kAll.copyWith({.usedIn = TacticLibraryUsedFilter::unused}), kNow).count, 3);
    // The key matches in any case, but the empty value is compared as a value and is no wildcard:
    // the row other, which has only near post, stays out.
    EXPECT_EQ(ids(TacticLibrary::build(input, kAll.copyWith({.tag = TacticTag{"Set Piece", ""}}), kNow)),
              std::vector<std::string>{"tag"});
}

TEST(TacticLibrarySort, OrdersByTheSortAndBreaksTiesById) {
    auto input = inputOf({tactic("b2", "Beta", kNow - 2h), tactic("a1", "alpha", kNow - 1h),
                          tactic("c3", "gamma", kNow - 1h), tactic("a0", "Alpha", kNow - 3h)});
    input.usageCounts = {{"b2", 2}, {"c3", 2}};
    const auto sorted = [&](TacticLibrarySort sort) {
        return ids(TacticLibrary::build(input, kAll.copyWith({.sort = sort}), kNow));
    };
    // Rows a1 and c3 were both updated an hour ago, so the id puts a1 first.
    EXPECT_EQ(sorted(TacticLibrarySort::recent), (std::vector<std::string>{"a1", "c3", "b2", "a0"}));
    // Names are compared without case, so alpha and Alpha tie and a0 comes before a1 by id.
    EXPECT_EQ(sorted(TacticLibrarySort::name), (std::vector<std::string>{"a0", "a1", "b2", "c3"}));
    // Equal counts fall back to the latest update before the id: c3 and b2 both have 2 uses, and
    // c3 is the newer one although b2 has the lower id. Rows a1 and a0 follow in the same way with
    // no uses.
    EXPECT_EQ(sorted(TacticLibrarySort::mostUsed), (std::vector<std::string>{"c3", "b2", "a1", "a0"}));
}

TEST(TacticLibraryBuild, KnowsEveryTagOnceChipsAndPreviews) {
    auto first = tactic("x", "X");
    first.tags = R"([{"key":"Press","value":"High"},"tempo"])";
    first.preferredFieldViewId = "view-f";
    auto second = tactic("y", "Y");
    // This repeats the first row's pair in lower case. It must not appear as a second tag, and the
    // spelling met first is the one kept.
    second.tags = R"([{"key":"press","value":"high"},"Arc"])";
    auto input = inputOf({first, second});
    db::FieldView futsal{};
    futsal.id = "view-f";
    futsal.sportId = "futsal";
    input.views = {futsal};

    // Both rows have the phase side centre, so asking for own leaves nothing. The tags and chips
    // checked below must still be filled in.
    const auto snapshot = TacticLibrary::build(
        input,
        kAll.copyWith({.phaseSideId = "own", .styleId = "odd", .usedIn = TacticLibraryUsedFilter::unused,
                       .updated = TacticLibraryUpdatedFilter::thisMonth}),
        kNow);
    // The list covers the whole library and not just the rows the query keeps. It is sorted, as
    // Arc comes first although it is read last.
    EXPECT_EQ(snapshot.tags, (std::vector<TacticTag>{{"Arc", ""}, {"Press", "High"}, {"tempo", ""}}));
    // An id without a known label, such as the style odd, is shown as it stands. The bytes C2 B7
    // are the middle dot in UTF-8.
    EXPECT_EQ(snapshot.chips, (std::vector<TacticLibraryChip>{
                                  {TacticLibraryChipKind::phaseSide, "Side \xC2\xB7 Own"},
                                  {TacticLibraryChipKind::style, "Style \xC2\xB7 odd"},
                                  {TacticLibraryChipKind::usedIn, "Not used yet"},
                                  {TacticLibraryChipKind::updated, "Updated this month"}}));
    EXPECT_TRUE(snapshot.isEmptyFilter());

    const auto all = TacticLibrary::build(input, kAll, kNow);
    // The two rows tie on update time, so the ids fix the order x, y. The assertion guards the
    // fixed positions used in the lines after it.
    ASSERT_EQ(all.items[1].tactic.id, "y");
    EXPECT_EQ(all.items[1].sportId, "football");  // no preferred view and no football view
    EXPECT_FALSE(all.items[1].previewView);
    EXPECT_EQ(all.items[0].sportId, "futsal");
    // Must be an assertion, since the next line reads through the value.
    ASSERT_TRUE(all.items[0].previewView);
    EXPECT_EQ(all.items[0].previewView->id, "view-f");
}

TEST(TacticLibraryBuild, RailsMadeByMovingTheItemsHoldTheSameItemsAsCopiedOnes) {
    auto corner = tactic("c", "C");
    corner.category = "corners";
    const auto input = inputOf({tactic("a", "A"), corner, tactic("b", "B")});
    auto built = TacticLibrary::build(input, kAll, kNow);
    // Makes sure there are three items to group, so that the comparison below is not one of two
    // empty results.
    ASSERT_EQ(ids(built), (std::vector<std::string>{"a", "b", "c"}));
    // The copying call has to run first, because the moving call after it may take the contents of
    // built.items. The copied rails own their items and stay readable afterwards.
    const auto copied = TacticLibrary::railsForType(built.items, "attack", input.taxonomy);
    const auto moved = TacticLibrary::railsForType(std::move(built.items), "attack", input.taxonomy);
    // The sizes are asserted before the loops, as both results are read with the same positions.
    ASSERT_EQ(moved.size(), copied.size());
    for (std::size_t r = 0; r < moved.size(); ++r) {
        EXPECT_EQ(moved[r].categoryId, copied[r].categoryId);
        ASSERT_EQ(moved[r].items.size(), copied[r].items.size());
        for (std::size_t i = 0; i < moved[r].items.size(); ++i) {
            EXPECT_EQ(moved[r].items[i].tactic, copied[r].items[i].tactic);
        }
    }
}

TEST(TacticLibrarySnapshot, TellsAnEmptyLibraryFromAnEmptyFilter) {
    EXPECT_TRUE(TacticLibrary::build(inputOf({}), TacticLibraryQuery{}, kNow).isEmptyLibrary());
    const auto input = inputOf({tactic("a", "A")});
    const auto defenseOnly = TacticLibrary::build(input, TacticLibraryQuery{}.copyWith({.playTypeId = "defense"}), kNow);
    // The only tactic is an attack one, so under the defense type the library counts as empty. The
    // play type thus selects a library and is not treated as a filter that hides rows.
    EXPECT_TRUE(defenseOnly.isEmptyLibrary());
    const auto searched = TacticLibrary::build(input, kAll.copyWith({.search = "zzz"}), kNow);
    EXPECT_FALSE(searched.isEmptyLibrary());
    EXPECT_TRUE(searched.isEmptyFilter());
    // Dropping the chips keeps the typed search, and it does not bring a play type back into a
    // query that has none.
    EXPECT_EQ(searched.query.withoutChips().search, "zzz");
    EXPECT_FALSE(searched.query.withoutChips().playTypeId);
}

TEST(TacticLibraryRails, GroupByTaxonomyCategoryWithUnknownOnesInTheFirst) {
    const auto& taxonomy = sports::SportRegistry::require("football").taxonomy();
    auto unknown = tactic("u", "U");
    // This category is not in the football taxonomy, so the tactic has to land in the rail of the
    // first category instead of vanishing.
    unknown.category = "lineout";
    auto corner = tactic("c", "C");
    corner.category = "corners";
    auto odd = tactic("o", "O");
    // An unknown play type counts as attack, both in the rails and in the type counts below.
    odd.playType = "zonal";
    odd.category = "corners";
    auto defended = tactic("d", "D");
    defended.playType = "defense";
    const auto items = TacticLibrary::build(inputOf({unknown, corner, odd, defended}), kAll, kNow).items;

    const auto rails = TacticLibrary::railsForType(items, "attack", taxonomy);
    ASSERT_FALSE(rails.empty());
    // The first rail belongs to the first taxonomy category because the unknown category falls
    // into it. Categories without tactics get no rail, so without that row the first rail could be
    // another one.
    EXPECT_EQ(rails[0].categoryId, taxonomy.categories[0].id);
    std::size_t attackItems = 0;
    for (const auto& rail : rails) {
        attackItems += rail.items.size();
        EXPECT_FALSE(rail.items.empty());
    }
    // These are u, c and o; only d is defense.
    EXPECT_EQ(attackItems, 3u);
    const auto counts = TacticLibrary::typeCounts(items);
    EXPECT_EQ(counts.attack, 3);
    EXPECT_EQ(counts.defense, 1);
    EXPECT_EQ(counts.of("defense"), 1);
}

// The same helper for what the index returns: shared pointers to items instead of a snapshot. Both
// overloads give plain ids, so the two results can be compared directly.
std::vector<std::string> ids(const std::vector<std::shared_ptr<const TacticLibraryItem>>& items) {
    std::vector<std::string> out;
    for (const auto& item : items) {
        out.push_back(item->tactic.id);
    }
    return out;
}

// A library whose tactics differ in every field a query reads, with ties in each sort.
TacticLibraryInput variedLibrary() {
    std::vector<db::Tactic> rows;
    const char* categories[] = {"open_play", "corners", "press", "lineout"};
    const char* sides[] = {"own", "opposition", "centre"};
    const char* styles[] = {"possession", "direct", "mixed"};
    // Covers no tags, one pair in two spellings, plain text entries, and text that does not parse
    // at all.
    const char* tags[] = {"[]", R"([{"key":"Press","value":"High"},"tempo"])", R"([{"key":"press","value":"high"}])",
                          R"(["set piece"])", "not json"};
    // Each field follows the row number with its own cycle, so values combine in many ways and
    // ties arise. Row 10, for example, is t3-10, named compact BLOCK 0, a day old, an attack in
    // the category press with the style direct. The ids start with i % 7, so sorting by id does
    // not give back the order of creation.
    for (int i = 0; i < 40; ++i) {
        auto row = tactic("t" + std::to_string(i % 7) + "-" + std::to_string(i),
                          (i % 3 == 0 ? "Wide overload " : i % 3 == 1 ? "compact BLOCK " : "Arc\nline ") +
                              std::to_string(i % 5),
                          kNow - std::chrono::hours(24 * (i % 9)));
        row.category = categories[i % 4];
        row.playType = i % 4 == 0 ? "defense" : "attack";
        row.phaseSide = sides[i % 3];
        row.style = styles[i % 3];
        row.tags = tags[i % 5];
        rows.push_back(std::move(row));
    }
    auto input = inputOf(std::move(rows));
    // Every third row gets a count, 0 for even and 1 for odd numbers, and the others have no
    // entry. Zero and missing counts therefore occur side by side.
    for (int i = 0; i < 40; i += 3) {
        input.usageCounts["t" + std::to_string(i % 7) + "-" + std::to_string(i)] = i % 2;
    }
    return input;
}

TEST(TacticLibraryIndex, KeepsWhatTheBuildKeepsInItsOrderForEveryKindOfQuery) {
    const TacticLibraryInput input = variedLibrary();
    const TacticLibraryIndex index(input);
    std::vector<TacticLibraryQuery> queries;
    // The 13 searches with 3 sorts give 39 queries, and six with other filters follow. Among the
    // texts are ones with outer spaces and mixed case, the forms with a middle dot and a colon
    // that labels use, and one that matches nothing.
    for (const std::string search : {"", " over ", "OVERLOAD 1", "block", "corner", "transition", "defense",
                                     "opposition", "style \xC2\xB7 direct", "press: high", "tempo", "e\nl",
                                     "zzz"}) {
        for (TacticLibrarySort sort : {TacticLibrarySort::recent, TacticLibrarySort::name, TacticLibrarySort::mostUsed}) {
            queries.push_back(kAll.copyWith({.search = search, .sort = sort}));
        }
    }
    queries.push_back(kAll.copyWith({.playTypeId = "defense"}));
    queries.push_back(kAll.copyWith({.phaseSideId = "own", .styleId = "possession"}));
    queries.push_back(kAll.copyWith({.tag = TacticTag{"PRESS", "high"}, .sort = TacticLibrarySort::name}));
    queries.push_back(kAll.copyWith({.usedIn = TacticLibraryUsedFilter::used}));
    queries.push_back(kAll.copyWith({.search = "wide", .usedIn = TacticLibraryUsedFilter::unused}));
    queries.push_back(kAll.copyWith({.updated = TacticLibraryUpdatedFilter::thisWeek, .sort = TacticLibrarySort::mostUsed}));
    for (const TacticLibraryQuery& query : queries) {
        SCOPED_TRACE(query.search + " / " + toString(query.sort));
        const TacticLibrarySnapshot built = TacticLibrary::build(input, query, kNow);
        const auto selected = index.select(query, kNow);
        // Compares the order as well as the selection, so the index must break ties exactly as the
        // build does.
        EXPECT_EQ(ids(selected), ids(built));
        // The index does not count again here: the number of selected items is handed in, so
        // select has to run before the snapshot is made.
        const TacticLibrarySnapshot snapshot = index.snapshotOf(query, selected.size());
        EXPECT_EQ(snapshot.count, built.count);
        EXPECT_EQ(snapshot.tags, built.tags);
        EXPECT_EQ(snapshot.chips, built.chips);
    }
    // The line break of a name is searched within the name alone, never across two texts.
    EXPECT_EQ(index.select(kAll.copyWith({.search = "c\nl"}), kNow).size(), 13u);
    // Some names end in 0 and some other texts of a row begin with c, so this would match if a
    // search could run from one text into the next. The 13 hits above are the rows 2, 5 and so on
    // up to 38, whose names contain the break.
    EXPECT_TRUE(index.select(kAll.copyWith({.search = "0\nc"}), kNow).empty());
    // Shows that the 0 alone is found, so the empty result before it is due to the line break.
    EXPECT_FALSE(index.select(kAll.copyWith({.search = "0"}), kNow).empty());
}

TEST(TacticLibraryIndex, MadeFromThePreviousOneKeepsTheItemsOfTheCardsThatReadTheSame) {
    auto edited = tactic("edited", "Before");
    auto input = inputOf({tactic("same", "Same"), edited, tactic("used", "Used"), tactic("liked", "Liked"),
                          tactic("gone", "Gone")});
    const TacticLibraryIndex before(input);
    const auto itemsBefore = before.select(kAll, kNow);

    // Only the name changes and the update time stays at kNow, so the new index has to notice the
    // edit from the contents of the row. The first input holds its own copy and keeps the old
    // name.
    edited.name = "After";
    auto next = inputOf({tactic("same", "Same"), edited, tactic("used", "Used"), tactic("liked", "Liked"),
                         tactic("new", "New")});
    // The tactic rows of used and liked are the same as before. Their items must still be made
    // anew, because the usage count and the favourite mark are part of an item.
    next.usageCounts = {{"used", 1}};
    next.favoriteIds = {"liked"};
    // The earlier index is passed by pointer and must be alive during this call, as its items are
    // the ones taken over.
    const TacticLibraryIndex after(next, &before);
    const auto itemsAfter = after.select(kAll.copyWith({.sort = TacticLibrarySort::name}), kNow);
    // Returns the shared pointer itself, so that the checks can compare identity, and a null one
    // when the id is absent. The explicit type of the last return matches the type deduced from
    // the first.
    const auto find = [](const auto& items, const std::string& id) {
        for (const auto& item : items) {
            if (item->tactic.id == id) {
                return item;
            }
        }
        return std::shared_ptr<const TacticLibraryItem>();
    };
    // Compares addresses and not contents: the kept card must be the very same object.
    EXPECT_EQ(find(itemsAfter, "same"), find(itemsBefore, "same"));
    for (const char* changed : {"edited", "used", "liked"}) {
        SCOPED_TRACE(changed);
        // Without this assertion a missing item would pass the next check, since null also differs
        // from the old pointer.
        ASSERT_TRUE(find(itemsAfter, changed));
        EXPECT_NE(find(itemsAfter, changed), find(itemsBefore, changed));
    }
    EXPECT_EQ(find(itemsAfter, "edited")->tactic.name, "After");
    EXPECT_EQ(find(itemsAfter, "used")->usageCount, 1);
    EXPECT_TRUE(find(itemsAfter, "liked")->isFavorite);
    EXPECT_FALSE(find(itemsAfter, "gone"));
    // Kept and new items together must give the same list as a fresh build, without gone and with
    // new.
    EXPECT_EQ(ids(itemsAfter), ids(TacticLibrary::build(next, kAll.copyWith({.sort = TacticLibrarySort::name}), kNow)));
    // A kept item finds the new name of its tactic through the search of the new index.
    EXPECT_EQ(ids(after.select(kAll.copyWith({.search = "after"}), kNow)), std::vector<std::string>{"edited"});
    // The old name must not be found any more, so the search text follows the new row and not the
    // earlier index.
    EXPECT_TRUE(after.select(kAll.copyWith({.search = "before"}), kNow).empty());
}

TEST(TacticLibraryMerge, KeepsTheOwnTacticOfARepeatedId) {
    auto shared = tactic("a", "Shared copy");
    // The first list takes precedence and comes first in the result. The second a is dropped, and
    // only b is added from the second list.
    const auto merged = TacticLibrary::merge({tactic("a", "Own")}, {shared, tactic("b", "B")});
    ASSERT_EQ(merged.size(), 2u);
    EXPECT_EQ(merged[0].name, "Own");
    EXPECT_EQ(merged[1].id, "b");
    EXPECT_EQ(toString(TacticLibrarySort::recent), "TacticLibrarySort.recent");
}

}  // namespace
}  // namespace corvane::tactics
