#include "shared/widgets/keyed_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <limits>
#include <string>
#include <vector>

namespace corvane {
namespace {

struct Row {
    std::string id;
    int value = 0;
    /// Which list the row came from: a kept row stays the one first shown.
    int list = 0;
};

class Rows : public KeyedListModel {
public:
    explicit Rows(std::size_t maxRuns = std::numeric_limits<std::size_t>::max(),
                  std::size_t maxInsertedRuns = std::numeric_limits<std::size_t>::max(), bool rewrite = false) {
        _maxRuns = maxRuns;
        _maxInsertedRuns = maxInsertedRuns;
        _rewriteInPlace = rewrite;
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(rows[index.row()].id)) : QVariant();
    }
    void set(std::vector<Row> next) {
        applyRows(
            rows, std::move(next), [](const Row& row) { return row.id; },
            [](Row& shown, Row&& row) {
                const bool changed = shown.value != row.value;
                shown.value = row.value;
                return changed;
            });
    }
    std::vector<Row> rows;
};

std::vector<Row> rowsOf(const std::string& ids, int list, const std::string& bumped = "") {
    std::vector<Row> made;
    for (char id : ids) {
        made.push_back({std::string(1, id), bumped.find(id) != std::string::npos ? 1 : 0, list});
    }
    return made;
}

std::string idsOf(const Rows& model) {
    std::string ids;
    for (const Row& row : model.rows) {
        ids += row.id;
    }
    return ids;
}

TEST(KeyedListModel, AppliesANewListAsRowChangesKeepingTheRowsThatStay) {
    const struct {
        const char* name;
        std::string from, to, bumped;
        int changedRows;
    } cases[] = {
        {"the same rows", "abcde", "abcde", "", 0},
        {"one row's data", "abcde", "abcde", "c", 1},
        {"a search narrows", "abcdefgh", "bdg", "", 0},
        {"the search is cleared", "bdg", "abcdefgh", "", 0},
        {"an edited row goes to the top", "abcdef", "eabcdf", "e", 1},
        {"a row goes to the end", "abcdef", "bcdefa", "", 0},
        {"removals, insertions and a move at once", "abcdef", "xfbyd", "b", 1},
        {"from nothing", "", "abc", "", 0},
        {"to nothing", "abc", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rows model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.set(rowsOf(c.from, 1));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.set(rowsOf(c.to, 2, c.bumped));
        EXPECT_EQ(idsOf(model), c.to);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(changed.count(), c.changedRows);
        for (const Row& row : model.rows) {
            const bool stayed = c.from.find(row.id) != std::string::npos;
            EXPECT_EQ(row.list, stayed ? 1 : 2) << row.id;
            EXPECT_EQ(row.value, c.bumped.find(row.id[0]) != std::string::npos ? 1 : 0) << row.id;
        }
    }
}

TEST(KeyedListModel, ANewOrderOfMostRowsAndRepeatedIdsReset) {
    std::string ids;
    for (char id = '!'; id < '!' + 90; ++id) {
        ids += id;
    }
    const std::string reversed(ids.rbegin(), ids.rend());
    for (const std::string& to : {reversed, std::string("aab")}) {
        Rows model;
        model.set(rowsOf(ids, 1));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.set(rowsOf(to, 2));
        EXPECT_EQ(idsOf(model), to);
        EXPECT_EQ(resets.count(), 1);
    }
}

TEST(KeyedListModel, AModelThatBoundsItsRunsResetsWhenMoreRunsComeOrGoAtOnce) {
    const struct {
        const char* name;
        std::string from, to;
        bool resets;
    } cases[] = {
        {"two runs go", "abcdefgh", "abefgh" /* cd */, false},
        {"two runs go, and two come", "abcdefgh", "xabefyh" /* cd, g; x, y */, false},
        {"every other row goes", "abcdefgh", "aceg", true},
        {"every other row comes back", "aceg", "abcdefgh", true},
        {"the same rows", "abcdefgh", "abcdefgh", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rows model(2);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.set(rowsOf(c.from, 1));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        model.set(rowsOf(c.to, 2));
        EXPECT_EQ(idsOf(model), c.to);
        EXPECT_EQ(resets.count(), c.resets ? 1 : 0);
    }
}

// A view that reuses its delegates fills them again: the list is written over the shown rows, its
// extra rows removed or added at the end, and never reset. New rows coming in more runs than their
// own bound take the same way even when as many going would be applied row by row.
TEST(KeyedListModel, AModelThatRewritesInPlaceChangesTheShownRowsInsteadOfResetting) {
    const struct {
        const char* name;
        std::string from, to;
        bool rewritten;
        int removed, inserted;
    } cases[] = {
        {"every other row goes", "abcdefgh", "aceg", true, 1, 0},
        {"every other row comes back", "aceg", "abcdefgh", true, 0, 1},
        {"three runs go: row by row", "abcdefgh", "acegh", false, 3, 0},
        {"three runs come", "acegh", "abcdefgh", true, 0, 1},
        {"two runs come: row by row", "abefh", "abcdefgh", false, 0, 2},
        // Another tab: no shown row stays, so the rows are written over in place, the extra ones
        // going or following at the end.
        {"no row stays", "abcd", "wxyz", true, 0, 0},
        {"no row stays, more come", "abcd", "uvwxyz", true, 0, 1},
        {"no row stays, fewer come", "abcdef", "xyz", true, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Rows model(3, 2, true);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.set(rowsOf(c.from, 1));
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.set(rowsOf(c.to, 2));
        EXPECT_EQ(idsOf(model), c.to);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(removed.count(), c.removed);
        EXPECT_EQ(inserted.count(), c.inserted);
        if (c.rewritten) {
            // One change over the rows both lists have, and every row is the new list's.
            ASSERT_EQ(changed.count(), 1);
            EXPECT_EQ(changed.front().at(0).value<QModelIndex>().row(), 0);
            EXPECT_EQ(changed.front().at(1).value<QModelIndex>().row(),
                      static_cast<int>(std::min(c.from.size(), c.to.size())) - 1);
            for (const Row& row : model.rows) {
                EXPECT_EQ(row.list, 2) << row.id;
            }
        } else {
            EXPECT_EQ(changed.count(), 0);
        }
    }
}

}  // namespace
}  // namespace corvane
