/*
 * Exercises the pending state behind the filter sheet without any UI. Taps change the draft, and
 * the chips, the label of the show button and the selection are then read back from it. A count
 * callback supplied by the test links the draft to the real roster filtering, so the label
 * reflects actual matches.
 */
#include "features/roster/presentation/roster_filter_sheet_draft.h"

#include <gtest/gtest.h>

#include "features/roster/domain/roster_view.h"
#include "l10n/app_localizations.h"

namespace corvane::roster {
namespace {

db::Player squadPlayer(std::string id, std::string position) {
    db::Player row{};
    row.id = std::move(id);
    // Reads row.id rather than id, which has been moved from by now.
    row.displayName = "Player " + row.id;
    row.primaryPositionCode = std::move(position);
    return row;
}

std::vector<std::string> selectedKeys(const std::vector<RosterFilterSheetDraft::Chip>& chips) {
    std::vector<std::string> keys;
    for (const auto& chip : chips) {
        if (chip.selected) {
            keys.push_back(chip.key);
        }
    }
    return keys;
}

TEST(RosterFilterSheetDraftTest, ThePendingChoiceFollowsTheChipsAndOnlyTheShowButtonHandsItOver) {
    const std::unique_ptr<AppLocalizations> en = lookupAppLocalizations(Locale("en"));
    // Two positions in use: three centre-backs and one striker.
    const std::vector<db::Player> squad{squadPlayer("a", "CB"), squadPlayer("b", "CB"),
                                        squadPlayer("c", "CB"), squadPlayer("d", "ST")};
    // One entry per player with duplicates kept, because the summary counts them to get the 3 on
    // the CB chip.
    std::vector<std::string> codes;
    for (const db::Player& p : squad) {
        codes.push_back(p.primaryPositionCode);
    }
    // The callback holds squad by reference, so squad must outlive the draft. It is called with a
    // candidate filter and returns how many players would remain with an empty search text.
    RosterFilterSheetDraft draft(
        RosterPositionFilter::line("DF"), "name", RosterSummary::forSport("football", codes), "football",
        [&](const RosterPositionFilter& f) {
            return static_cast<int>(RosterView::resultCount(squad, f, "", "football"));
        });

    const std::vector<RosterFilterSheetDraft::Chip> lines = draft.lineChips(*en);
    ASSERT_EQ(lines.size(), 4u);  // every line, zeros included
    EXPECT_EQ(lines[0].label, "GK 0");
    EXPECT_EQ(selectedKeys(lines), std::vector<std::string>{"roster-filters-line-DF"});
    const std::vector<RosterFilterSheetDraft::Chip> positions = draft.positionChips(*en);
    ASSERT_EQ(positions.size(), 2u);  // only the positions in use
    EXPECT_EQ(positions[0].label, "CB  3");
    // The DF line covers the three centre-backs but not the striker.
    EXPECT_EQ(draft.showLabel(*en), "Show 3 players");

    draft.tapLine("DF");  // deselects: the whole roster counts
    EXPECT_TRUE(selectedKeys(draft.lineChips(*en)).empty());
    EXPECT_EQ(draft.showLabel(*en), "Show 4 players");
    draft.tapPosition("ST");
    // Choosing a position selects no line: the draft holds one line or one position, not both.
    EXPECT_TRUE(selectedKeys(draft.lineChips(*en)).empty());
    EXPECT_EQ(selectedKeys(draft.positionChips(*en)), std::vector<std::string>{"roster-filters-position-ST"});
    EXPECT_EQ(draft.showLabel(*en), "Show 1 player");
    EXPECT_EQ(draft.selection(), (RosterFilterSelection{RosterPositionFilter::position("ST"), "name"}));

    draft.clear();
    // Clearing resets the sort order as well, from the \"name\" given at the start to \"number\".
    EXPECT_EQ(draft.selection(), (RosterFilterSelection{RosterPositionFilter::empty(), "number"}));
}

}  // namespace
}  // namespace corvane::roster
