/*
 * Drives KeyedListModel with small rows of an id and a value and checks which signals a change of
 * list sends. Lists are spelled as strings, one character per row, and go in either directly
 * through `set` or in two steps, a plan from `planFrom` and then `setPlanned`. Signal counts tell
 * whether the change was made row by row, written over in place or sent as a reset. Mirror follows
 * the signals as a view would, so a model that ends on the right rows but announces them wrongly
 * still fails. The `list` number of a row tells a kept row from a new one.
 */
#include "shared/widgets/keyed_list_model.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <limits>
#include <string>
#include <vector>

namespace corvane {
namespace {

// `id` is the key that matches rows between two lists; `value` stands for the data that can change
// while the row stays.
struct Row {
    std::string id;
    int value = 0;
    /// Which list the row came from: a kept row stays the one first shown.
    int list = 0;
};

// A minimal model over KeyedListModel: it owns the shown rows and lends them to the base class,
// together with functions that give a row's key and take over new data.
class Rows : public KeyedListModel {
public:
    // By default both bounds are the largest size_t, so no count of runs can exceed them; tests
    // about the bounds pass small numbers.
    explicit Rows(std::size_t maxRuns = std::numeric_limits<std::size_t>::max(),
                  std::size_t maxInsertedRuns = std::numeric_limits<std::size_t>::max(), bool rewrite = false) {
        _maxRuns = maxRuns;
        _maxInsertedRuns = maxInsertedRuns;
        _rewriteInPlace = rewrite;
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        // The list is flat: a valid parent is itself a row and has no children.
        return parent.isValid() ? 0 : static_cast<int>(rows.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        return role == Qt::DisplayRole ? QVariant(QString::fromStdString(rows[index.row()].id)) : QVariant();
    }
    void set(std::vector<Row> next) {
        applyRows(
            rows, std::move(next), [](const Row& row) { return row.id; },
            [](Row& shown, Row&& row) {
                // The comparison comes before the write, since its result tells the base class
                // whether the row's data changed. `list` is left alone on purpose of the tests: a
                // kept row goes on showing the number it first came with.
                const bool changed = shown.value != row.value;
                shown.value = row.value;
                return changed;
            });
    }
    /// The plan from `shown` to `next` as a worker works it out, from the two lists alone.
    KeyedListPlan planFrom(const std::vector<Row>& shown, const std::vector<Row>& next) const {
        // The rows are named by index only, and the comparison takes an index into `shown` first
        // and one into `next` second. The model's own bounds go in too, so the plan is made under
        // the same limits as the model it is for.
        return KeyedListPlan::of(
            shown.size(), [&](std::size_t i) -> const std::string& { return shown[i].id; }, next.size(),
            [&](std::size_t i) -> const std::string& { return next[i].id; },
            [&](std::size_t a, std::size_t b) { return shown[a].value != next[b].value; }, bounds());
    }
    void setPlanned(std::vector<Row> next, const KeyedListPlan& plan) {
        reportChanged(applyPlan(
            rows, plan, [&](std::size_t i) { return next[i]; },
            [&](Row& shown, std::size_t i) {
                // Here `i` is an index into `next`. The function returns true without comparing,
                // because the plan was already given the comparison when it was made.
                shown.value = next[i].value;
                return true;
            }));
    }
    std::vector<Row> rows;
};

/// What a view of the model holds: its rows as the signals told them, read when they came.
class Mirror {
public:
    // The handlers hold `this` and stay connected as long as the model lives, so the model must
    // not change after its Mirror is gone.
    explicit Mirror(Rows& model) : _model(model) {
        const auto idAt = [this](int row) { return labelAt(row); };
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [=, this](const QModelIndex&, int first, int last) {
            // The model already holds the new rows when this signal comes, so they can be read by
            // their final index. Going upwards puts each one in its place: for rows 1 to 2, the
            // row at 1 is in before the one at 2.
            for (int row = first; row <= last; ++row) {
                shown.insert(shown.begin() + row, idAt(row));
            }
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [this](const QModelIndex&, int first, int last) {
            // `last` is inclusive while `erase` stops before its end, hence the + 1: rows 2 to 3
            // erase from begin + 2 up to begin + 4.
            shown.erase(shown.begin() + first, shown.begin() + last + 1);
        });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                             // Just one row is carried over, as the end of the moved range is
                             // ignored; the mirror therefore relies on rows being moved one at a
                             // time.
                             const std::string moved = shown[static_cast<std::size_t>(from)];
                             shown.erase(shown.begin() + from);
                             // Qt gives the destination as counted before the row is taken out.
                             // Moving row 0 behind row 2 comes as `to` = 3, and after the erase
                             // the right place is 2. For a move upwards nothing before the target
                             // has shifted, so `to` fits as it is.
                             shown.insert(shown.begin() + (to > from ? to - 1 : to), moved);
                         });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [=, this](const QModelIndex& first, const QModelIndex& last) {
                             // Both ends of the range are inclusive, and the labels are read again
                             // from the model, so a row changed without a signal keeps its old
                             // label here and fails the comparison.
                             for (int row = first.row(); row <= last.row(); ++row) {
                                 shown[static_cast<std::size_t>(row)] = idAt(row);
                             }
                         });
        // After a reset no earlier row position holds, so the whole list is read afresh.
        QObject::connect(&model, &QAbstractItemModel::modelReset, [=, this] { reread(); });
        reread();
    }
    /// A row as a view reads it: its id and its data.
    std::string labelAt(int row) const {
        return _model.data(_model.index(row), Qt::DisplayRole).toString().toStdString() + ":" +
               std::to_string(_model.rows[static_cast<std::size_t>(row)].value);
    }
    void reread() {
        shown.clear();
        for (int row = 0; row < _model.rowCount(); ++row) {
            shown.push_back(labelAt(row));
        }
    }
    std::vector<std::string> shown;

private:
    Rows& _model;
};

// Uses the same "id:value" form as `Mirror::labelAt`, so a list and what a view holds can be
// compared directly.
std::vector<std::string> labelsOf(const std::vector<Row>& rows) {
    std::vector<std::string> labels;
    for (const Row& row : rows) {
        labels.push_back(row.id + ":" + std::to_string(row.value));
    }
    return labels;
}

// Makes one row per character, with value 1 for the ids named in `bumped` and 0 for the others:
// `rowsOf("abc", 2, "b")` gives a:0, b:1 and c:0, all from list 2. An empty `bumped` leaves all
// values at 0.
std::vector<Row> rowsOf(const std::string& ids, int list, const std::string& bumped = "") {
    std::vector<Row> made;
    for (char id : ids) {
        made.push_back({std::string(1, id), bumped.find(id) != std::string::npos ? 1 : 0, list});
    }
    return made;
}

// Since an id is one character in these tests, the joined ids can be compared with the string a
// list was made from.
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
        // The expected number of dataChanged signals. No case bumps more than one row, so it is
        // also the number of rows whose data differs.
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
        // Qt's tester checks the model as its signals come, and in Fatal mode the first
        // inconsistency ends the test program.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.set(rowsOf(c.from, 1));
        // The spies are made after the first list is in, so filling the model is not counted.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        model.set(rowsOf(c.to, 2, c.bumped));
        EXPECT_EQ(idsOf(model), c.to);
        EXPECT_EQ(resets.count(), 0);
        EXPECT_EQ(changed.count(), c.changedRows);
        for (const Row& row : model.rows) {
            const bool stayed = c.from.find(row.id) != std::string::npos;
            // In "abcdef" to "xfbyd" the rows f, b and d keep list 1, while x and y carry list 2.
            // Row b also takes the new value 1, yet stays the row first shown.
            EXPECT_EQ(row.list, stayed ? 1 : 2) << row.id;
            EXPECT_EQ(row.value, c.bumped.find(row.id[0]) != std::string::npos ? 1 : 0) << row.id;
        }
    }
}

TEST(KeyedListModel, ANewOrderOfMostRowsAndRepeatedIdsReset) {
    std::string ids;
    // Gives 90 different printable characters, from '!' (33) to 'z' (122), so no id repeats by
    // accident.
    for (char id = '!'; id < '!' + 90; ++id) {
        ids += id;
    }
    const std::string reversed(ids.rbegin(), ids.rend());
    // The reversed list keeps all its ids but puts nearly all rows in a new order; "aab" has an id
    // that names two rows, so the id alone cannot match them.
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
        // A run is a block of neighbouring rows that go or come together. With a bound of 2,
        // losing cd and g is still applied row by row, but "aceg" lacks b, d, f and h, which are
        // four runs, so the model resets.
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
        // These count signals, not rows: writing "aceg" over "abcdefgh" drops the four surplus
        // rows at the end with one removal.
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
        // Three runs may go but only two may come. Losing b, d and f is exactly at the first
        // bound, while getting the same three back is one past the second.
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
            // The change covers the length the two lists share: going from 8 rows to 4 it ends at
            // row 3, and the rest is told by the removal or insertion.
            EXPECT_EQ(changed.front().at(1).value<QModelIndex>().row(),
                      static_cast<int>(std::min(c.from.size(), c.to.size())) - 1);
            for (const Row& row : model.rows) {
                EXPECT_EQ(row.list, 2) << row.id;
            }
        } else {
            // No value is bumped in these cases, so a change made row by row has no data to
            // report.
            EXPECT_EQ(changed.count(), 0);
        }
    }
}

// A plan worked out ahead from the two lists alone, applied later, leaves a view holding exactly
// the new list, as applying the list itself does, whether the rows are edited, reset or written
// over; rows it does not name are left as they were. A plan for another length of list still ends
// on the new list.
TEST(KeyedListModel, APlanWorkedOutAheadLeavesAViewWithTheNewList) {
    std::string many;
    for (char id = '!'; id < '!' + 90; ++id) {
        many += id;
    }
    const std::string reversed(many.rbegin(), many.rend());
    const struct {
        const char* name;
        std::string from, to, bumped;
    } cases[] = {
        {"the same rows", "abcde", "abcde", ""},
        {"one row's data", "abcde", "abcde", "c"},
        {"a search narrows", "abcdefgh", "bdg", ""},
        {"the search is cleared", "bdg", "abcdefgh", ""},
        {"an edited row goes to the top", "abcdef", "eabcdf", "e"},
        {"removals, insertions, moves and a change at once", "abcdefgh", "xhbyadzc", "d"},
        {"from nothing", "", "abc", ""},
        {"to nothing", "abc", "", ""},
        {"a new order of most rows", many, reversed, ""},
        {"every other row goes", "abcdefgh", "aceg", "c"},
        {"every other row comes back", "aceg", "abcdefgh", ""},
    };
    // The small bounds below let the same cases pass through row edits and, where too many runs
    // come or go, through a reset or the writing over.
    for (const bool rewrite : {false, true}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (rewrite ? ", written over" : ""));
            Rows model(3, 2, rewrite);
            QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
            model.set(rowsOf(c.from, 1));
            // The mirror starts from the first list and from then on learns of changes through
            // signals alone.
            Mirror view(model);
            const std::vector<Row> next = rowsOf(c.to, 2, c.bumped);
            const KeyedListPlan plan = model.planFrom(model.rows, next);
            model.setPlanned(next, plan);
            EXPECT_EQ(labelsOf(model.rows), labelsOf(next));
            EXPECT_EQ(view.shown, labelsOf(next));
            // A reset may replace the kept rows with those of the new list, so the check of where
            // a row came from is left out for that kind.
            if (plan.kind != KeyedListPlan::Kind::reset) {
                for (const Row& row : model.rows) {
                    // A kept row whose data is the same is not touched.
                    const bool stayed = c.from.find(row.id) != std::string::npos;
                    EXPECT_EQ(row.list, stayed ? 1 : 2) << row.id;
                }
            }
        }
    }
    Rows model;
    model.set(rowsOf("abcd", 1));
    Mirror view(model);
    // The plan is made for two shown rows but applied to a model that shows four, so its row
    // numbers do not describe what is on show. The model and the view must still both end on "ba".
    const KeyedListPlan stale = model.planFrom(rowsOf("ab", 1), rowsOf("ba", 2));
    model.setPlanned(rowsOf("ba", 2), stale);
    EXPECT_EQ(labelsOf(model.rows), labelsOf(rowsOf("ba", 2)));
    EXPECT_EQ(view.shown, labelsOf(rowsOf("ba", 2)));
}

}  // namespace
}  // namespace corvane
