#pragma once

// A list model whose rows have ids. A new list is applied as the removals, moves, insertions and
// changes of rows that turn the shown list into it, never as a reset, so a view keeps its
// delegates, its selection and its scroll position, and a change to one row repaints that row.
// The plan of those changes can be worked out ahead, off the model's thread (KeyedListPlan).
#include <QAbstractListModel>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "shared/widgets/keyed_list_plan.h"

namespace corvane {

class KeyedListModel : public QAbstractListModel {
public:
    explicit KeyedListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

protected:
    /// More rows than this out of order (a new sort) and the list is reset instead of moved.
    static constexpr std::size_t kMaxMoves = 64;
    /// More runs of changed rows than this are told as one change over all of them.
    static constexpr std::size_t kMaxChangedRuns = 16;

    using ChangedRuns = std::vector<std::pair<int, int>>;

    /// Makes `rows` the rows of `next`. `idOf(row)` names a row; `update(shown, next)` brings a kept
    /// row up to date and returns whether its data changed (then that row's data is reported
    /// changed). Ids must be unique; a list with a repeated id is applied as a reset.
    template <typename Row, typename IdOf, typename Update>
    void applyRows(std::vector<Row>& rows, std::vector<Row> next, IdOf idOf, Update update) {
        const KeyedListPlan plan = KeyedListPlan::of(
            rows.size(), [&](std::size_t i) -> decltype(auto) { return idOf(rows[i]); }, next.size(),
            [&](std::size_t i) -> decltype(auto) { return idOf(next[i]); },
            [](std::size_t, std::size_t) { return true; }, bounds());
        reportChanged(applyPlan(
            rows, plan, [&](std::size_t i) { return std::move(next[i]); },
            [&](Row& shown, std::size_t i) { return update(shown, std::move(next[i])); }));
    }

    /// The same, with a kept row replaced by its new value when the two differ.
    template <typename Row, typename IdOf>
    void applyRows(std::vector<Row>& rows, std::vector<Row> next, IdOf idOf) {
        applyRows(rows, std::move(next), idOf, [](Row& shown, Row&& row) {
            if (shown == row) {
                return false;
            }
            shown = std::move(row);
            return true;
        });
    }

    /// What `KeyedListPlan::of` needs to know of this model.
    KeyedListBounds bounds() const { return {kMaxMoves, _maxRuns, _maxInsertedRuns, _rewriteInPlace}; }

    /// Applies a plan worked out from these rows: `make(i)` gives the new list's row `i` (a row that
    /// comes, or every row of a reset), `update(row, i)` brings a kept row up to date from the new
    /// list's row `i` and returns whether its data changed. Rows the plan leaves alone are not
    /// touched. Returns the runs of rows whose data changed, not yet told, so that a model tells
    /// each row once. A plan for other rows than these (another length) is applied as a reset.
    template <typename Row, typename Make, typename Update>
    ChangedRuns applyPlan(std::vector<Row>& rows, const KeyedListPlan& plan, Make make, Update update) {
        ChangedRuns changed;
        const bool stale = plan.shownSize != rows.size();
        if (stale || (plan.kind == KeyedListPlan::Kind::reset && !_rewriteInPlace)) {
            beginResetModel();
            rows.clear();
            rows.reserve(plan.nextSize);
            for (std::size_t i = 0; i < plan.nextSize; ++i) {
                rows.push_back(make(i));
            }
            endResetModel();
            return changed;
        }
        if (plan.kind == KeyedListPlan::Kind::reset) {
            rewriteRows(rows, plan, make, changed);
            return changed;
        }
        for (const auto& [first, last] : plan.removed) {
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(last));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first),
                       rows.begin() + static_cast<std::ptrdiff_t>(last + 1));
            endRemoveRows();
        }
        for (const auto& [from, to] : plan.moves) {
            beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {}, static_cast<int>(to));
            detail_keyed_list::moveRow(rows, from, to);
            endMoveRows();
        }
        for (const auto& [first, last] : plan.inserted) {
            std::vector<Row> coming;
            coming.reserve(last - first + 1);
            for (std::size_t i = first; i <= last; ++i) {
                coming.push_back(make(i));
            }
            beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(first), std::make_move_iterator(coming.begin()),
                        std::make_move_iterator(coming.end()));
            endInsertRows();
        }
        // Every row now stands where the new list has it.
        for (const std::size_t i : plan.updated) {
            if (update(rows[i], i)) {
                addChanged(changed, static_cast<int>(i));
            }
        }
        return changed;
    }

    /// One change signal per run of changed rows, or one over all of them when they are many.
    void reportChanged(const ChangedRuns& changed, const QList<int>& roles = {}) {
        if (changed.empty()) {
            return;
        }
        if (changed.size() > kMaxChangedRuns) {
            Q_EMIT dataChanged(index(changed.front().first), index(changed.back().second), roles);
            return;
        }
        for (const auto& [first, last] : changed) {
            Q_EMIT dataChanged(index(first), index(last), roles);
        }
    }

    /// Adds a changed row to runs kept in ascending order.
    static void addChanged(ChangedRuns& changed, int row) {
        if (!changed.empty() && changed.back().second == row - 1) {
            changed.back().second = row;
        } else if (changed.empty() || changed.back().second < row) {
            changed.emplace_back(row, row);
        } else {
            // Out of order (a model's own change told with a plan's): kept sorted and merged.
            changed.emplace_back(row, row);
            std::sort(changed.begin(), changed.end());
            ChangedRuns merged;
            for (const auto& run : changed) {
                if (!merged.empty() && run.first <= merged.back().second + 1) {
                    merged.back().second = std::max(merged.back().second, run.second);
                } else {
                    merged.push_back(run);
                }
            }
            changed = std::move(merged);
        }
    }

    /// More runs of rows than this coming or going at once (a search that keeps every third row) and
    /// the list is reset instead: each run is a signal for its views and a shift of every row after
    /// it. No bound unless a model sets one.
    std::size_t _maxRuns = std::numeric_limits<std::size_t>::max();
    /// The same bound for runs of rows that come, when it is lower: a view makes the delegates of
    /// rows inserted where it shows before it lets go of those they push out.
    std::size_t _maxInsertedRuns = std::numeric_limits<std::size_t>::max();
    /// Whether a list that would be reset, or that keeps none of the shown rows, is written over the
    /// shown rows instead: the rows beyond its length go (or new ones follow at the end) and the
    /// others change in place, so a view fills its delegates again rather than making new ones.
    bool _rewriteInPlace = false;

private:
    /// Writes a reset's rows over the shown ones: only those that differ from the row at their
    /// place change.
    template <typename Row, typename Make>
    void rewriteRows(std::vector<Row>& rows, const KeyedListPlan& plan, Make& make, ChangedRuns& changed) {
        const std::size_t kept = std::min(rows.size(), plan.nextSize);
        if (plan.nextSize < rows.size()) {
            beginRemoveRows({}, static_cast<int>(plan.nextSize), static_cast<int>(rows.size() - 1));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(plan.nextSize), rows.end());
            endRemoveRows();
        }
        for (const std::size_t i : plan.rewritten) {
            rows[i] = make(i);
            addChanged(changed, static_cast<int>(i));
        }
        if (plan.nextSize > kept) {
            std::vector<Row> coming;
            coming.reserve(plan.nextSize - kept);
            for (std::size_t i = kept; i < plan.nextSize; ++i) {
                coming.push_back(make(i));
            }
            beginInsertRows({}, static_cast<int>(kept), static_cast<int>(plan.nextSize - 1));
            rows.insert(rows.end(), std::make_move_iterator(coming.begin()), std::make_move_iterator(coming.end()));
            endInsertRows();
        }
    }
};

}  // namespace corvane
