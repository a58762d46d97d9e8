#pragma once

// A list model whose rows have ids. A new list is applied as the removals, moves, insertions and
// changes of rows that turn the shown list into it, never as a reset, so a view keeps its
// delegates, its selection and its scroll position, and a change to one row repaints that row.
#include <QAbstractListModel>
#include <algorithm>
#include <cstddef>
#include <iterator>
#include <limits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace corvane {

class KeyedListModel : public QAbstractListModel {
public:
    explicit KeyedListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

protected:
    /// More rows than this out of order (a new sort) and the list is reset instead of moved.
    static constexpr std::size_t kMaxMoves = 64;

    /// Makes `rows` the rows of `next`. `idOf(row)` names a row; `update(shown, next)` brings a kept
    /// row up to date and returns whether its data changed (then that row's data is reported
    /// changed). Ids must be unique; a list with a repeated id is applied as a reset.
    template <typename Row, typename IdOf, typename Update>
    void applyRows(std::vector<Row>& rows, std::vector<Row> next, IdOf idOf, Update update) {
        using Id = std::decay_t<decltype(idOf(next.front()))>;
        // The same rows in the same order, as most new lists are: only their data can have changed.
        if (rows.size() == next.size() &&
            std::equal(rows.begin(), rows.end(), next.begin(),
                       [&](const Row& shown, const Row& row) { return idOf(shown) == idOf(row); })) {
            std::vector<std::pair<int, int>> changed;
            for (std::size_t i = 0; i < next.size(); ++i) {
                if (update(rows[i], std::move(next[i]))) {
                    addChanged(changed, static_cast<int>(i));
                }
            }
            reportChanged(changed);
            return;
        }
        std::unordered_map<Id, std::size_t> target;
        target.reserve(next.size());
        for (std::size_t i = 0; i < next.size(); ++i) {
            if (!target.emplace(idOf(next[i]), i).second) {
                resetRows(rows, std::move(next));
                return;
            }
        }
        std::unordered_set<Id> shown;
        shown.reserve(rows.size());
        for (const Row& row : rows) {
            shown.insert(idOf(row));
        }
        // A list that keeps none of the shown rows (another tab) is written over them where the model
        // allows it: a view makes the delegates of the new rows before it lets go of the old ones.
        if (_rewriteInPlace && !rows.empty() &&
            std::none_of(next.begin(), next.end(), [&](const Row& row) { return shown.contains(idOf(row)); })) {
            rewriteRows(rows, std::move(next));
            return;
        }
        if (runsOf(rows, [&](const Row& row) { return !target.contains(idOf(row)); }) > _maxRuns ||
            runsOf(next, [&](const Row& row) { return !shown.contains(idOf(row)); }) >
                std::min(_maxRuns, _maxInsertedRuns)) {
            resetRows(rows, std::move(next));
            return;
        }
        // Rows that go, from the end, a run at a time.
        for (std::size_t end = rows.size(); end > 0;) {
            if (target.contains(idOf(rows[end - 1]))) {
                --end;
                continue;
            }
            std::size_t first = end - 1;
            while (first > 0 && !target.contains(idOf(rows[first - 1]))) {
                --first;
            }
            beginRemoveRows({}, static_cast<int>(first), static_cast<int>(end - 1));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(first),
                       rows.begin() + static_cast<std::ptrdiff_t>(end));
            endRemoveRows();
            end = first;
        }
        if (!moveIntoOrder(rows, [&](const Row& row) { return target.at(idOf(row)); })) {
            resetRows(rows, std::move(next));
            return;
        }
        // The kept rows (the shown ones the new list still has) now stand in the new order: the new
        // ones go between them, a run at a time.
        std::vector<std::pair<int, int>> changed;
        for (std::size_t i = 0; i < next.size();) {
            if (shown.contains(idOf(next[i]))) {
                if (update(rows[i], std::move(next[i]))) {
                    addChanged(changed, static_cast<int>(i));
                }
                ++i;
                continue;
            }
            std::size_t end = i + 1;
            while (end < next.size() && !shown.contains(idOf(next[end]))) {
                ++end;
            }
            beginInsertRows({}, static_cast<int>(i), static_cast<int>(end - 1));
            rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(i),
                        std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(i)),
                        std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(end)));
            endInsertRows();
            i = end;
        }
        reportChanged(changed);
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
    /// The number of runs of rows for which `in` holds.
    template <typename Row, typename In>
    static std::size_t runsOf(const std::vector<Row>& rows, In in) {
        std::size_t runs = 0;
        bool inRun = false;
        for (const Row& row : rows) {
            const bool now = in(row);
            runs += now && !inRun ? 1 : 0;
            inRun = now;
        }
        return runs;
    }

    static void addChanged(std::vector<std::pair<int, int>>& changed, int row) {
        if (!changed.empty() && changed.back().second == row - 1) {
            changed.back().second = row;
        } else {
            changed.emplace_back(row, row);
        }
    }

    void reportChanged(const std::vector<std::pair<int, int>>& changed) {
        for (const auto& [first, last] : changed) {
            Q_EMIT dataChanged(index(first), index(last));
        }
    }

    template <typename Row>
    void resetRows(std::vector<Row>& rows, std::vector<Row> next) {
        if (_rewriteInPlace) {
            rewriteRows(rows, std::move(next));
            return;
        }
        beginResetModel();
        rows = std::move(next);
        endResetModel();
    }

    template <typename Row>
    void rewriteRows(std::vector<Row>& rows, std::vector<Row> next) {
        const std::size_t kept = std::min(rows.size(), next.size());
        if (next.size() < rows.size()) {
            beginRemoveRows({}, static_cast<int>(next.size()), static_cast<int>(rows.size() - 1));
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(next.size()), rows.end());
            endRemoveRows();
        }
        std::move(next.begin(), next.begin() + static_cast<std::ptrdiff_t>(kept), rows.begin());
        if (kept > 0) {
            Q_EMIT dataChanged(index(0), index(static_cast<int>(kept) - 1));
        }
        if (next.size() > kept) {
            beginInsertRows({}, static_cast<int>(kept), static_cast<int>(next.size() - 1));
            rows.insert(rows.end(), std::make_move_iterator(next.begin() + static_cast<std::ptrdiff_t>(kept)),
                        std::make_move_iterator(next.end()));
            endInsertRows();
        }
    }

    /// Moves the rows into the order of `targetOf(row)`: the longest run already in order stays, every
    /// other row moves once. False, having moved nothing, when more than `kMaxMoves` would move.
    template <typename Row, typename TargetOf>
    bool moveIntoOrder(std::vector<Row>& rows, TargetOf targetOf) {
        std::vector<std::size_t> targets;
        targets.reserve(rows.size());
        for (const Row& row : rows) {
            targets.push_back(targetOf(row));
        }
        if (std::is_sorted(targets.begin(), targets.end())) {
            return true;
        }
        // The longest increasing run of targets (patience sorting), as positions.
        std::vector<std::size_t> tails;
        std::vector<std::size_t> previous(targets.size(), targets.size());
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto at =
                std::lower_bound(tails.begin(), tails.end(), targets[i],
                                 [&](std::size_t pos, std::size_t value) { return targets[pos] < value; });
            if (at != tails.begin()) {
                previous[i] = *(at - 1);
            }
            if (at == tails.end()) {
                tails.push_back(i);
            } else {
                *at = i;
            }
        }
        std::vector<bool> placed(targets.size(), false);
        for (std::size_t pos = tails.back(); pos != targets.size(); pos = previous[pos]) {
            placed[pos] = true;
        }
        std::vector<std::size_t> moving;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (!placed[i]) {
                moving.push_back(targets[i]);
            }
        }
        if (moving.size() > kMaxMoves) {
            return false;
        }
        // Each moving row, smallest target first, goes just after the last row of a smaller target:
        // those all stand in order already.
        std::sort(moving.begin(), moving.end());
        for (const std::size_t t : moving) {
            const auto from =
                static_cast<std::size_t>(std::find(targets.begin(), targets.end(), t) - targets.begin());
            std::size_t to = 0;
            for (std::size_t i = 0; i < targets.size(); ++i) {
                if (targets[i] < t) {
                    to = i + 1;
                }
            }
            if (to == from || to == from + 1) {
                continue;
            }
            beginMoveRows({}, static_cast<int>(from), static_cast<int>(from), {}, static_cast<int>(to));
            const auto shift = [&](auto& list) {
                if (from < to) {
                    std::rotate(list.begin() + static_cast<std::ptrdiff_t>(from),
                                list.begin() + static_cast<std::ptrdiff_t>(from + 1),
                                list.begin() + static_cast<std::ptrdiff_t>(to));
                } else {
                    std::rotate(list.begin() + static_cast<std::ptrdiff_t>(to),
                                list.begin() + static_cast<std::ptrdiff_t>(from),
                                list.begin() + static_cast<std::ptrdiff_t>(from + 1));
                }
            };
            shift(rows);
            shift(targets);
            endMoveRows();
        }
        return true;
    }
};

}  // namespace corvane
