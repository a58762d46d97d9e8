/*
 * Checks how the card model builds its cells on demand and how little it reports when its list
 * changes. A test hands items to setItems, reads them through data, hands over a changed list and
 * then looks at the dataChanged signals and at builtCells, which starts again with each setItems.
 * Items are shared pointers, so a list can keep some objects and swap others, and kept ones should
 * keep their texts. The last test does the same one level up, where a rails model holds one card
 * model per rail and accepts a plan worked out beforehand.
 */
#include "features/tactics/presentation/library/tactic_library_card_model.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include "core/sports/sport_registry.h"
#include "features/tactics/presentation/library/tactic_library_rails_model.h"

namespace corvane::tactics {
namespace {

// Makes items t0 to t(n-1) with matching names, so row and id agree in the checks. They all point
// to one taxonomy instead of holding a copy each; with n at 0 the list is empty.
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
    // A fixed time, so that no text depends on when the test runs.
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    TacticLibraryCardModel model(lookupAppLocalizations(Locale("en")));
    // The third argument says that this is the first rail, which allows a highlight; the set after
    // it holds the ids that are ticked.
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
    // Rows 0, 1, 3 and 999 were read, so four cells exist out of a thousand. Reading the highlight
    // or the tick counts as a read of the row too.
    EXPECT_EQ(model.builtCells(), 4);
    // Another role of a built row reads the same build.
    EXPECT_EQ(at(999, TacticLibraryCardModel::MenuIdsRole).toStringList().isEmpty(), false);
    EXPECT_EQ(model.builtCells(), 4);
    // One past the last row: the index is invalid, and so is the value returned for it.
    EXPECT_FALSE(at(1000, TacticLibraryCardModel::TitleRole).isValid());

    // The same first row gets no highlight here, because the third argument is now false.
    model.setItems(modelItems(2), {.canEdit = true}, false, {}, now);  // a later rail
    EXPECT_EQ(at(0, TacticLibraryCardModel::HighlightedRole).toBool(), false);
}

TEST(TacticLibraryCardModel, ATickTellsOnlyTheRowsWhoseTickTurnedAndKeepsTheirCards) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    TacticLibraryCardModel model(lookupAppLocalizations(Locale("en")));
    std::vector<std::shared_ptr<const TacticLibraryItem>> items;
    for (TacticLibraryItem& item : modelItems(8)) {
        // Shared objects let the next setItems pass the very same items, so only the ticks differ
        // between the two calls.
        items.push_back(std::make_shared<const TacticLibraryItem>(std::move(item)));
    }
    const TacticLibraryCardContext selecting{.canEdit = true, .selectionMode = true};
    model.setItems(items, selecting, true, {"t1"}, now);
    // Builds all eight cards first. Without this, a count of zero after the tick change would not
    // show that cards were kept.
    for (int row = 0; row < model.count(); ++row) {
        (void)model.data(model.index(row), TacticLibraryCardModel::TitleRole);
    }
    // Attached after the first list is in place, so it counts only what the later calls tell.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    // t1 unticked, t3 to t5 ticked: two runs of rows, the tick's role alone, no card built again.
    model.setItems(items, selecting, true, {"t3", "t4", "t5"}, now);
    ASSERT_EQ(changed.count(), 2);
    // The signal carries the first index, the last index and the roles, in that order; both rows
    // are inclusive.
    const auto rowsOf = [&](int signal) {
        return std::pair(changed.at(signal).at(0).toModelIndex().row(),
                         changed.at(signal).at(1).toModelIndex().row());
    };
    // Row 1 stands alone, while rows 3, 4 and 5 touch and so share one signal.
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
    // The old cards are dropped at once, but a new one is built only when read. Row 2 is the
    // single row read since, so the count is 1, not 8.
    EXPECT_EQ(model.builtCells(), 1);
}

using Items = std::vector<std::shared_ptr<const TacticLibraryItem>>;

// Swaps the leading letter of the id for the prefix, so item 2 with prefix b becomes b2; the name
// stays Tactic 2. Each call makes new objects, so lists from two calls share no pointers even
// where ids match.
Items sharedItems(int n, const std::string& prefix = "t") {
    Items items;
    for (TacticLibraryItem& item : modelItems(n)) {
        item.tactic.id = prefix + item.tactic.id.substr(1);
        items.push_back(std::make_shared<const TacticLibraryItem>(std::move(item)));
    }
    return items;
}

/// The rows each change signal told, row by row, and the roles of the last one.
struct Told {
    // The connection keeps a pointer to this object, so it must stay in place and be alive for
    // every signal the model sends.
    explicit Told(QAbstractItemModel& model) {
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& first, const QModelIndex& last, const QList<int>& r) {
                             // A range is spread out to single rows: a signal from 3 to 5 adds 3,
                             // 4 and 5.
                             for (int row = first.row(); row <= last.row(); ++row) {
                                 rows.push_back(row);
                             }
                             roles = r;
                             ++signals;
                         });
    }
    std::vector<int> rows;
    QList<int> roles;
    int signals = 0;
};

// Another tactic in a shown card tells that card once, for what follows the tactic only (its menu
// and gestures stay), and the cards that keep their tactic keep the texts built for them.
TEST(TacticLibraryCardModel, AChangedCardIsToldOnceWithTheTacticsRolesAndTheOthersKeepTheirTexts) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    const Items shown = sharedItems(40);
    // Copies the list and replaces only the given rows; the other entries still point to the shown
    // objects, which is what lets the model keep their cards.
    const auto swapped = [&](std::initializer_list<int> rows) {
        Items next = shown;
        for (int row : rows) {
            // The shown items are const and used by every case, so the change is made on a copy.
            auto item = std::make_shared<TacticLibraryItem>(*shown[static_cast<std::size_t>(row)]);
            item->tactic.id = "x" + std::to_string(row);
            item->tactic.name = "Other " + std::to_string(row);
            next[static_cast<std::size_t>(row)] = std::move(item);
        }
        return next;
    };
    Items everyOther;
    for (int row = 0; row < 40; row += 2) {
        everyOther.push_back(shown[static_cast<std::size_t>(row)]);
    }
    // The new card n0 takes row 0 and the highlight. The old first card moves to row 1 and has to
    // be shown without it, so two rows are told and built.
    Items newFirst = shown;
    newFirst.insert(newFirst.begin(), sharedItems(1, "n").front());
    Items renamed = shown;
    {
        auto item = std::make_shared<TacticLibraryItem>(*shown[3]);
        // Same id, new object and name: the card has to be rebuilt although its tactic is still
        // the same one.
        item->tactic.name = "Renamed";
        renamed[3] = std::move(item);
    }
    std::vector<int> odd;
    std::vector<int> fromFirstOdd;
    for (int row = 1; row < 40; ++row) {
        if (row % 2 == 1) {
            odd.push_back(row);
        }
        // Collects rows 1 to 39, the span from the first odd row to the last, while odd holds just
        // the twenty rows that change.
        fromFirstOdd.push_back(row);
    }
    Items oddSwapped = shown;
    for (int row : odd) {
        // Each call returns a full list with one changed row, and only that row is taken over.
        oddSwapped[static_cast<std::size_t>(row)] = swapped({row})[static_cast<std::size_t>(row)];
    }
    const struct {
        const char* name;
        Items next;
        // May be wider than what is rebuilt: in the third case the one signal spans 39 rows, yet
        // the 19 even ones among them keep their texts and 20 cells are built.
        std::vector<int> toldRows;
        /// The cards built again when every card is read.
        int rebuiltCells;
    } cases[] = {
        {"a tactic renamed", renamed, {3}, 1},
        {"a new first card, the old one losing the highlight", newFirst, {0, 1}, 2},
        // Twenty runs of one card are written over: one signal from the first to the last.
        {"every other card another tactic", oddSwapped, fromFirstOdd, 20},
        // Twenty runs go: nothing left changes.
        {"a search that keeps every other card", everyOther, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case runs twice, once with setItems matching the lists itself and once with a plan
        // made ahead. Both ways must give the same rows, signals and builds.
        for (const bool ahead : {false, true}) {
            TacticLibraryCardModel model(lookupAppLocalizations(Locale("en")));
            model.setItems(shown, {.canEdit = true}, true, {}, now);
            for (int row = 0; row < model.count(); ++row) {
                (void)model.data(model.index(row), TacticLibraryCardModel::TitleRole);
            }
            Told told(model);
            // A plan describes the step from one list to the other, so its first argument has to
            // be the list the model shows.
            const KeyedListPlan plan = TacticLibraryCardModel::planItems(shown, c.next);
            model.setItems(c.next, {.canEdit = true}, true, {}, now, ahead ? &plan : nullptr);
            ASSERT_EQ(model.count(), static_cast<int>(c.next.size()));
            for (int row = 0; row < model.count(); ++row) {
                // Compares pointers, not contents, so an old object left in place under the same
                // id would be noticed.
                EXPECT_EQ(model.itemAt(row), c.next[static_cast<std::size_t>(row)].get()) << row;
                EXPECT_EQ(model.data(model.index(row), TacticLibraryCardModel::TitleRole).toString().toStdString(),
                          c.next[static_cast<std::size_t>(row)]->tactic.name);
            }
            EXPECT_EQ(told.signals, c.toldRows.empty() ? 0 : 1);
            EXPECT_EQ(told.rows, c.toldRows);
            if (!c.toldRows.empty()) {
                EXPECT_TRUE(told.roles.contains(TacticLibraryCardModel::TitleRole));
                // A card given another tactic takes its type's colour too.
                EXPECT_TRUE(told.roles.contains(TacticLibraryCardModel::PlayTypeRole));
                // The menu follows from the context, which is the same in both calls.
                EXPECT_FALSE(told.roles.contains(TacticLibraryCardModel::MenuIdsRole));
            }
            EXPECT_EQ(model.builtCells(), c.rebuiltCells);
            EXPECT_TRUE(model.data(model.index(0), TacticLibraryCardModel::HighlightedRole).toBool());
        }
    }
}

// A tactic shared with the user after its card was built shows as shared: only "Remove access".
TEST(TacticLibraryCardModel, ACardWhoseTacticBecomesSharedIsBuiltAgain) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    const Items items = sharedItems(3);
    TacticLibraryCardModel model(lookupAppLocalizations(Locale("en")));
    model.setItems(items, {.canEdit = true}, false, {}, now);
    // Five entries are the full menu of someone who can edit.
    EXPECT_EQ(model.data(model.index(1), TacticLibraryCardModel::MenuIdsRole).toStringList().size(), 5);
    // Keyed by tactic id. The items handed over next are the same objects as before, so the sharer
    // alone must cause row 1 to be built again, while row 0 keeps its five entries.
    model.setSharers({{"t1", TacticLibrarySharer{"Ann", "ann"}}});
    model.setItems(items, {.canEdit = true}, false, {}, now);
    EXPECT_EQ(model.data(model.index(1), TacticLibraryCardModel::MenuIdsRole).toStringList(),
              QStringList{"remove_access"});
    EXPECT_EQ(model.data(model.index(0), TacticLibraryCardModel::MenuIdsRole).toStringList().size(), 5);
}

// The category fills the first two fields alike, so the rail id read back in idsOf is the category
// itself.
TacticLibraryScreenRail railOf(const std::string& category, Items items) {
    return {category, category, std::move(items)};
}

// Flattens the nested models into entries such as corners/b3, rails in order and cards in order
// within them, so one comparison covers both.
std::vector<std::string> idsOf(const TacticLibraryRailsModel& rails) {
    std::vector<std::string> ids;
    for (int rail = 0; rail < rails.count(); ++rail) {
        const TacticLibraryCardModel* cards = rails.cardsAt(rail);
        for (int row = 0; row < cards->count(); ++row) {
            ids.push_back(rails.data(rails.index(rail), TacticLibraryRailsModel::RailIdRole).toString().toStdString() +
                          "/" + cards->itemAt(row)->tactic.id);
        }
    }
    return ids;
}

// The rails take a plan only from the build they show: one worked out from another build (a page
// that was built in place meanwhile) is matched again here, and the same build shown again
// tells nothing.
TEST(TacticLibraryRailsModel, APlanIsTakenOnlyFromTheBuildShown) {
    const Timestamp now = time::fromEpochMilliseconds(1'700'000'000'000);
    const Items a = sharedItems(6, "a");
    const Items b = sharedItems(4, "b");
    const std::vector<TacticLibraryScreenRail> first{railOf("open_play", a), railOf("corners", b)};
    // Compared with the first build, the rails trade places, a new one takes a1 out of open_play,
    // and the remaining cards are fewer and in another order.
    const std::vector<TacticLibraryScreenRail> second{railOf("corners", {b[3], b[0]}),
                                                      railOf("throws", {a[1]}), railOf("open_play", {a[5], a[2]})};
    const std::vector<TacticLibraryScreenRail> third{railOf("corners", {b[0]}), railOf("throws", {a[1]}),
                                                     railOf("open_play", {a[2]})};
    TacticLibraryRailsModel rails(lookupAppLocalizations(Locale("en")));
    rails.setRails(first, {.canEdit = true}, {}, now, 1);
    // The number names the build the plan starts from. It matches the one given to the setRails
    // call above, so the plan may be used for the step to build 2.
    const TacticLibraryRailsPlan plan = TacticLibraryRailsModel::plan(first, second, 1);
    rails.setRails(second, {.canEdit = true}, {}, now, 2, &plan);
    const std::vector<std::string> expected{"corners/b3", "corners/b0", "throws/a1", "open_play/a5",
                                            "open_play/a2"};
    EXPECT_EQ(idsOf(rails), expected);
    // Shown again as the same build: nothing to tell.
    QSignalSpy railsChanged(&rails, &QAbstractItemModel::dataChanged);
    // Fetched after the second build is in place, so it watches the open_play cards now shown at
    // rail 2.
    QSignalSpy cardsChanged(rails.cardsAt(2), &QAbstractItemModel::dataChanged);
    rails.setRails(second, {.canEdit = true}, {}, now, 2);
    EXPECT_EQ(railsChanged.count(), 0);
    EXPECT_EQ(cardsChanged.count(), 0);
    // A plan from another build of the same shape, offered while the second shows: not used.
    const std::vector<TacticLibraryScreenRail> other{railOf("corners", {b[0], b[3]}), railOf("throws", {a[1]}),
                                                     railOf("open_play", {a[2], a[5]})};
    // Same rails and card counts as build 2, but with the cards the other way round. This plan
    // drops the second card of corners and of open_play; applied to build 2 it would leave b3 and
    // a5. Its number is 1 while build 2 is shown, so the lists are matched afresh and b0 and a2
    // remain.
    const TacticLibraryRailsPlan stale = TacticLibraryRailsModel::plan(other, third, 1);
    rails.setRails(third, {.canEdit = true}, {}, now, 3, &stale);
    EXPECT_EQ(idsOf(rails), (std::vector<std::string>{"corners/b0", "throws/a1", "open_play/a2"}));
}

}  // namespace
}  // namespace corvane::tactics
