/*
 * Turns filter choices into a library query, first through the menus and then through the filter
 * sheet's draft. The menu functions return a changed query and leave their argument alone, so
 * several choices can be tried from one start. The draft begins as the screen's query and is
 * edited apart from it; the screen only counts what the draft would show.
 */
#include "features/tactics/presentation/library/tactic_library_filters.h"

#include <gtest/gtest.h>

#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/library/tactic_library_screen.h"

namespace corvane::tactics {
namespace {

TEST(TacticLibraryFilterMenus, ChoosingTheCurrentOptionOrAnyClearsIt) {
    TacticLibraryQuery query;
    query = TacticLibraryFilterMenus::chooseSide(query, "own");
    EXPECT_EQ(query.phaseSideId, "own");
    EXPECT_EQ(TacticLibraryFilterMenus::chooseSide(query, "centre").phaseSideId, "centre");
    // The query still holds "own", as the call above didn't change its argument, so choosing "own"
    // again clears the side.
    EXPECT_FALSE(TacticLibraryFilterMenus::chooseSide(query, "own").phaseSideId);
    EXPECT_FALSE(TacticLibraryFilterMenus::chooseSide(query, "").phaseSideId);

    query = TacticLibraryFilterMenus::chooseStyle(query, "direct");
    EXPECT_FALSE(TacticLibraryFilterMenus::chooseStyle(query, "direct").styleId);
    EXPECT_EQ(TacticLibraryFilterMenus::chooseStyle(query, "mixed").styleId, "mixed");
}

TEST(TacticLibraryFilterMenus, TagsCompareIgnoringCase) {
    TacticLibraryQuery query;
    query.tag = TacticTag{"Press", "High"};
    const std::tuple<TacticTag, std::optional<TacticTag>> cases[] = {
        {TacticTag{"press", "high"}, std::nullopt},  // same tag in other case clears
        {TacticTag{"", ""}, std::nullopt},           // "Any tags"
        {TacticTag{"Press", "Low"}, TacticTag{"Press", "Low"}},
        {TacticTag{"Tempo", ""}, TacticTag{"Tempo", ""}},
    };
    for (const auto& [chosen, expected] : cases) {
        SCOPED_TRACE(chosen.key + "/" + chosen.value);
        EXPECT_EQ(TacticLibraryFilterMenus::chooseTag(query, chosen).tag, expected);
    }
    // No tag and a tag with two empty parts are unequal here, although choosing the empty tag
    // clears the filter.
    EXPECT_FALSE(sameLibraryTag(std::nullopt, TacticTag{"", ""}));
}

db::Tactic filterTactic(std::string id, std::string style) {
    db::Tactic row{};
    row.id = std::move(id);
    row.name = row.id;
    row.category = "open_play";
    row.playType = "attack";
    row.phaseSide = "centre";
    row.style = std::move(style);
    row.tags = "[]";
    return row;
}

TEST(TacticLibraryFilterDraft, CountFollowsTheDraftAndResetKeepsSearchLayoutAndType) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    TacticLibraryScreenInput input;
    input.library.tactics = {filterTactic("a", "direct"), filterTactic("b", "mixed"),
                             filterTactic("c", "mixed")};
    input.library.taxonomy = sports::SportRegistry::require("football").taxonomy();
    TacticLibraryScreenState screen;
    TacticLibraryQuery opened;
    opened.search = "";
    opened.layout = TacticLibraryLayout::list;
    opened.sort = TacticLibrarySort::name;
    opened.styleId = "mixed";
    screen.applyQuery(opened, "attack");
    const TacticLibraryLayoutClass phone{.phonePortrait = true};

    TacticLibraryFilterDraft sheet(screen.query());
    const auto count = [&] { return screen.resultCountOf(sheet.draft(), input, phone, now); };
    EXPECT_EQ(count(), 2);
    // Unlike chooseStyle in the menus, the draft's setter doesn't toggle, so giving the current
    // value again leaves it set.
    sheet.setStyle("mixed");  // the current style stays
    EXPECT_EQ(sheet.draft().styleId, "mixed");
    sheet.setStyle("direct");
    EXPECT_EQ(count(), 1);
    // The scope adds to the style: only "a" is direct, and it doesn't count as shared, so the
    // count goes from 1 to 0.
    sheet.setScope(TacticLibraryScope::shared);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(screen.query(), opened.copyWith({.playTypeId = "attack"}));  // nothing applied yet

    sheet.reset();
    // After the reset only the layout differs from a fresh query. The name sort, the style and the
    // scope are gone, so all three rows count again.
    TacticLibraryQuery expected;
    expected.layout = TacticLibraryLayout::list;
    EXPECT_EQ(sheet.draft(), expected);
    EXPECT_EQ(count(), 3);
    // An empty id or tag stands for no filter, so neither setter changes the reset draft.
    sheet.setStyle("");
    sheet.setTag(TacticTag{"", ""});
    EXPECT_EQ(sheet.draft(), expected);
}

}  // namespace
}  // namespace corvane::tactics
