#include "features/tactics/presentation/library/tactic_library_card_model.h"

#include <gtest/gtest.h>

#include "core/sports/sport_registry.h"

namespace corvane::tactics {
namespace {

std::vector<TacticLibraryItem> modelItems(int n) {
    std::vector<TacticLibraryItem> items;
    const auto taxonomy =
        std::make_shared<const sports::TacticTaxonomy>(sports::SportRegistry::require("football").taxonomy());
    for (int i = 0; i < n; ++i) {
        TacticLibraryItem item{};
        item.tactic.id = "t" + std::to_string(i);
        item.tactic.name = "Tactic " + std::to_string(i);
        item.tactic.playType = "attack";
        item.tactic.category = "open_play";
        item.taxonomy = taxonomy;
        items.push_back(std::move(item));
    }
    return items;
}

TEST(TacticLibraryCardModel, BuildsOnlyTheCellsAskedForAndHighlightsTheFirstOfTheFirstRail) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    TacticLibraryCardModel model(lookupAppLocalizations(Locale("en")));
    model.setItems(modelItems(1000), {.canEdit = true}, true, {"t3"}, now);
    EXPECT_EQ(model.rowCount(), 1000);
    EXPECT_EQ(model.builtCells(), 0);

    const auto at = [&](int row, int role) {
        return model.data(model.index(row), role);
    };
    EXPECT_EQ(at(0, TacticLibraryCardModel::HighlightedRole).toBool(), true);
    EXPECT_EQ(at(1, TacticLibraryCardModel::HighlightedRole).toBool(), false);
    EXPECT_EQ(at(3, TacticLibraryCardModel::SelectedRole).toBool(), true);
    EXPECT_EQ(at(999, TacticLibraryCardModel::TitleRole).toString(), "Tactic 999");
    EXPECT_EQ(model.builtCells(), 4);
    // Another role of a built row reads the same build.
    EXPECT_EQ(at(999, TacticLibraryCardModel::MenuIdsRole).toStringList().isEmpty(), false);
    EXPECT_EQ(model.builtCells(), 4);
    EXPECT_FALSE(at(1000, TacticLibraryCardModel::TitleRole).isValid());

    model.setItems(modelItems(2), {.canEdit = true}, false, {}, now);  // a later rail
    EXPECT_EQ(at(0, TacticLibraryCardModel::HighlightedRole).toBool(), false);
}

}  // namespace
}  // namespace corvane::tactics
