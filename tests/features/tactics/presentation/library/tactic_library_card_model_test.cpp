#include "features/tactics/presentation/library/tactic_library_card_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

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

TEST(TacticLibraryCardModel, ATickTellsOnlyTheRowsWhoseTickTurnedAndKeepsTheirCards) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    TacticLibraryCardModel model(lookupAppLocalizations(Locale("en")));
    std::vector<std::shared_ptr<const TacticLibraryItem>> items;
    for (TacticLibraryItem& item : modelItems(8)) {
        items.push_back(std::make_shared<const TacticLibraryItem>(std::move(item)));
    }
    const TacticLibraryCardContext selecting{.canEdit = true, .selectionMode = true};
    model.setItems(items, selecting, true, {"t1"}, now);
    for (int row = 0; row < model.count(); ++row) {
        (void)model.data(model.index(row), TacticLibraryCardModel::TitleRole);
    }
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // t1 unticked, t3 to t5 ticked: two runs of rows, the tick's role alone, no card built again.
    model.setItems(items, selecting, true, {"t3", "t4", "t5"}, now);
    ASSERT_EQ(changed.count(), 2);
    const auto rowsOf = [&](int signal) {
        return std::pair(changed.at(signal).at(0).toModelIndex().row(),
                         changed.at(signal).at(1).toModelIndex().row());
    };
    EXPECT_EQ(rowsOf(0), std::pair(1, 1));
    EXPECT_EQ(rowsOf(1), std::pair(3, 5));
    EXPECT_EQ(changed.at(1).at(2).value<QList<int>>(), QList<int>{TacticLibraryCardModel::SelectedRole});
    EXPECT_TRUE(model.data(model.index(4), TacticLibraryCardModel::SelectedRole).toBool());
    EXPECT_FALSE(model.data(model.index(1), TacticLibraryCardModel::SelectedRole).toBool());
    (void)model.data(model.index(4), TacticLibraryCardModel::TitleRole);
    EXPECT_EQ(model.builtCells(), 0);
    // Leaving selection mode changes what every card shows: all of them are built again.
    changed.clear();
    model.setItems(items, {.canEdit = true}, true, {}, now);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(rowsOf(0), std::pair(0, 7));
    EXPECT_FALSE(model.data(model.index(2), TacticLibraryCardModel::ShowsSelectionBoxRole).toBool());
    EXPECT_EQ(model.builtCells(), 1);
}

}  // namespace
}  // namespace corvane::tactics
