/*
 * Checks that a library query and its location text carry the same choices in both directions,
 * that copies change just the named fields, and that equality and hashing see the fields varied
 * here. The round-trip tests write with `location()`, split the text with `parametersOf` and
 * rebuild with `fromLocation`, so percent encoding is exercised on the way. Spaces around the
 * search and the visible count do not survive that trip, and the expectations allow for exactly
 * this.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "core/uri/percent_encoding.h"
#include "features/field_views/presentation/rules/field_views_query.h"

namespace corvane::field_views {
namespace {

// Reads a location's query as the router does: pairs split on "&" and "=", then decoded.
std::map<std::string, std::string> parametersOf(const std::string& location) {
    // A repeated name keeps its first value, because `emplace` leaves an existing key alone. A
    // location without a question mark gives an empty map.
    std::map<std::string, std::string> parameters;
    const std::size_t question = location.find('?');
    if (question == std::string::npos) {
        return parameters;
    }
    const std::string query = location.substr(question + 1);
    for (std::size_t start = 0; start <= query.size();) {
        // Without a further "&", `find` gives `npos` and the minimum turns it into the end of the
        // text. `start` then becomes size + 1, which ends the loop.
        const std::size_t end = std::min(query.find('&', start), query.size());
        const std::string pair = query.substr(start, end - start);
        const std::size_t equals = pair.find('=');
        // Decoding follows the cutting, so an encoded "&" cannot open a new pair:
        // "q=a+b%26tab%3Dmine" stays one pair whose value reads "a b&tab=mine".
        parameters.emplace(percentDecode(pair.substr(0, equals), true),
                           percentDecode(pair.substr(equals + 1), true));
        start = end + 1;
    }
    return parameters;
}

// Whole strings are compared, so omitted defaults, parameter order and encoding are checked
// together. In "everything" the visible count of 12 leaves no trace and " corner " is written as
// "corner".
TEST(FieldViewsQuery, LocationWritesOnlyWhatDiffersFromTheDefaultInItsOrder) {
    const struct {
        const char* name;
        FieldViewsQuery query;
        std::string location;
    } cases[] = {
        {"default", {}, "/field-views"},
        {"spaces only", kDefaultFieldViewsQuery.copyWith({.search = "   "}), "/field-views"},
        {"visible count is never written", kDefaultFieldViewsQuery.copyWith({.visibleCount = 18}),
         "/field-views"},
        {"everything",
         {FieldViewsTab::mine, " corner ", FieldViewChip::topDown, FieldViewSort::recent,
          FieldViewLayout::list, "v-1", 12, true},
         "/field-views?tab=mine&q=corner&chip=topDown&sort=recent&layout=list&selected=v-1&fav=1"},
        {"the example",
         kDefaultFieldViewsQuery.copyWith({.tab = FieldViewsTab::mine,
                                           .search = " corner ",
                                           .chip = FieldViewChip::topDown,
                                           .favoritesOnly = true}),
         "/field-views?tab=mine&q=corner&chip=topDown&fav=1"},
        {"a search cannot add a parameter", kDefaultFieldViewsQuery.copyWith({.search = "a b&tab=mine"}),
         "/field-views?q=a+b%26tab%3Dmine"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.query.location(), c.location);
    }
}

TEST(FieldViewsQuery, ReadingALocationBackTrimsOnlyWhatTheLocationTrimmed) {
    const FieldViewsQuery written = kDefaultFieldViewsQuery.copyWith({.tab = FieldViewsTab::mine,
                                                                      .search = " corner ",
                                                                      .chip = FieldViewChip::topDown,
                                                                      .favoritesOnly = true});
    const FieldViewsQuery read = FieldViewsQuery::fromLocation(parametersOf(written.location()));
    EXPECT_EQ(read, written.copyWith({.search = "corner"}));
    // The location carries no count, so the value read is the default of 6.
    EXPECT_EQ(read.visibleCount, 6);

    // This search has a space and separators inside but none at its ends, so nothing is trimmed
    // and the whole query must come back equal.
    const FieldViewsQuery searched =
        kDefaultFieldViewsQuery.copyWith({.search = "a b&tab=mine", .selectedId = "x y"});
    EXPECT_EQ(FieldViewsQuery::fromLocation(parametersOf(searched.location())), searched);
    // A hand-written location keeps its search as it stands.
    EXPECT_EQ(FieldViewsQuery::fromLocation({{"q", " box "}}).search, " box ");
}

// Names are matched letter by letter, case included: "Mine" is not `mine`, and "true" does not
// switch on favourites, for which the location writes "1".
TEST(FieldViewsQuery, UnknownOrMiswrittenNamesReadAsTheDefault) {
    const FieldViewsQuery read = FieldViewsQuery::fromLocation(
        {{"tab", "Mine"}, {"chip", "topdown"}, {"sort", "popular"}, {"layout", "LIST"}, {"fav", "true"}});
    EXPECT_EQ(read, kDefaultFieldViewsQuery);
    EXPECT_EQ(
        FieldViewsQuery::fromLocation({{"chip", "goalB"}, {"sort", "name"}, {"layout", "list"}}),
        kDefaultFieldViewsQuery.copyWith(
            {.chip = FieldViewChip::goalB, .sort = FieldViewSort::name, .layout = FieldViewLayout::list}));
}

// Leaving `selectedId` out keeps the old selection, so an empty value cannot mean "clear". That is
// the job of `clearSelected`, which wins even when a new id is passed along with it.
TEST(FieldViewsQuery, CopyWithClearsTheSelectionOnlyWhenAsked) {
    const FieldViewsQuery selected = kDefaultFieldViewsQuery.copyWith({.selectedId = "a"});
    EXPECT_EQ(selected.copyWith({.chip = FieldViewChip::goalA}).selectedId, "a");
    EXPECT_EQ(selected.copyWith({.selectedId = "b", .clearSelected = true}).selectedId, std::nullopt);
    EXPECT_EQ(selected.copyWith({.selectedId = "b"}).selectedId, "b");
}

TEST(FieldViewsQuery, EqualityAndHashCoverEveryFieldIncludingTheVisibleCount) {
    const FieldViewsQuery base{};
    const FieldViewsQuery variants[] = {
        base.copyWith({.tab = FieldViewsTab::mine}),
        base.copyWith({.search = "x"}),
        base.copyWith({.chip = FieldViewChip::goalA}),
        base.copyWith({.sort = FieldViewSort::recent}),
        base.copyWith({.layout = FieldViewLayout::list}),
        base.copyWith({.selectedId = "v"}),
        base.copyWith({.visibleCount = 12}),
        base.copyWith({.favoritesOnly = true}),
    };
    // The set merges equal hashes, so two variants with the same hash, or one that hashes like the
    // base, would leave fewer than nine entries. A field added to the query needs its own variant
    // here.
    std::unordered_set<std::size_t> hashes{std::hash<FieldViewsQuery>{}(base)};
    for (const FieldViewsQuery& variant : variants) {
        EXPECT_NE(variant, base);
        hashes.insert(std::hash<FieldViewsQuery>{}(variant));
    }
    EXPECT_EQ(hashes.size(), std::size(variants) + 1);
    EXPECT_EQ(std::hash<FieldViewsQuery>{}(base.copyWith({})), std::hash<FieldViewsQuery>{}(base));
}

}  // namespace
}  // namespace corvane::field_views
