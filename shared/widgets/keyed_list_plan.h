#pragma once

// How a keyed list turns into a new one: the runs of rows that go, the rows that move, the runs
// that come and the kept rows whose data needs bringing up to date. Plain C++ over ids alone, so a
// worker can work it out beside the new list and the model's thread only applies it.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace corvane {

/// When a list is reset (or written over) instead of edited row by row.
struct KeyedListBounds {
    /// More rows than this out of order (a new sort).
    std::size_t maxMoves = 64;
    /// More runs of rows coming or going at once (a search that keeps every third row).
    std::size_t maxRuns = std::numeric_limits<std::size_t>::max();
    /// The same for runs of rows that come, when it is lower.
    std::size_t maxInsertedRuns = std::numeric_limits<std::size_t>::max();
    /// The model writes a reset over its rows: a list that keeps none of the shown rows (another
    /// tab) is written over them too, since a view makes the new rows' delegates before it lets go
    /// of the old ones.
    bool rewritesInPlace = false;

    friend bool operator==(const KeyedListBounds&, const KeyedListBounds&) = default;
};

struct KeyedListPlan {
    using Run = std::pair<std::size_t, std::size_t>;
    enum class Kind {
        /// The same ids in the same order: only `updated` rows.
        update,
        /// `removed`, then `moves`, then `inserted`, then `updated`.
        edit,
        /// Every row anew (a repeated id, too many runs or moves); `rewritten` says which rows a
        /// model that writes over its rows changes.
        reset,
    };

    Kind kind = Kind::update;
    std::size_t shownSize = 0;
    std::size_t nextSize = 0;
    /// Runs [first, last] of shown rows that go, the last run first.
    std::vector<Run> removed;
    /// Single rows moving, as (from, to) of a move signal: `to` is the row it goes before.
    std::vector<Run> moves;
    /// Runs [first, last] of the new list's rows that come, the first run first.
    std::vector<Run> inserted;
    /// The new list's indexes of kept rows whose data is to be brought up to date, ascending.
    std::vector<std::size_t> updated;
    /// For a reset: the indexes below both sizes whose row differs from the shown one at that place.
    std::vector<std::size_t> rewritten;

    /// The plan from the shown ids to the next ones. `needsUpdate(shownIndex, nextIndex)` says
    /// whether a kept row must be brought up to date.
    template <typename ShownId, typename NextId, typename NeedsUpdate>
    static KeyedListPlan of(std::size_t shownCount, ShownId shownId, std::size_t nextCount, NextId nextId,
                            NeedsUpdate needsUpdate, const KeyedListBounds& bounds = {});
};

namespace detail_keyed_list {

/// Ids that the rows hold as text are keyed by view: no copy of each id for the maps. Ids made
/// afresh by each call are kept as they are.
template <typename ShownRaw, typename NextRaw>
using KeyOf = std::conditional_t<std::is_lvalue_reference_v<ShownRaw> && std::is_lvalue_reference_v<NextRaw> &&
                                     std::is_convertible_v<ShownRaw, std::string_view> &&
                                     std::is_convertible_v<NextRaw, std::string_view>,
                                 std::string_view, std::decay_t<NextRaw>>;

/// The number of runs of indexes for which `in` holds.
template <typename In>
std::size_t runsOf(std::size_t count, In in) {
    std::size_t runs = 0;
    bool inRun = false;
    for (std::size_t i = 0; i < count; ++i) {
        const bool now = in(i);
        runs += now && !inRun ? 1 : 0;
        inRun = now;
    }
    return runs;
}

/// Moves the row at `from` to stand before the row that was at `to`, as a move signal tells it.
template <typename T>
void moveRow(std::vector<T>& list, std::size_t from, std::size_t to) {
    const auto at = [&](std::size_t i) { return list.begin() + static_cast<std::ptrdiff_t>(i); };
    if (from < to) {
        std::rotate(at(from), at(from + 1), at(to));
    } else {
        std::rotate(at(to), at(from), at(from + 1));
    }
}

/// The moves that put `targets` in ascending order: the longest run already in order stays, every
/// other row moves once, smallest target first. False when more than `maxMoves` would move.
inline bool movesIntoOrder(std::vector<std::size_t> targets, std::size_t maxMoves,
                           std::vector<KeyedListPlan::Run>& moves) {
    if (std::is_sorted(targets.begin(), targets.end())) {
        return true;
    }
    // The longest increasing run of targets (patience sorting), as positions.
    std::vector<std::size_t> tails;
    std::vector<std::size_t> previous(targets.size(), targets.size());
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const auto at = std::lower_bound(tails.begin(), tails.end(), targets[i],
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
    if (moving.size() > maxMoves) {
        return false;
    }
    // Each moving row goes just after the last row of a smaller target: those stand in order already.
    std::sort(moving.begin(), moving.end());
    for (const std::size_t t : moving) {
        const auto from = static_cast<std::size_t>(std::find(targets.begin(), targets.end(), t) - targets.begin());
        std::size_t to = 0;
        for (std::size_t i = 0; i < targets.size(); ++i) {
            if (targets[i] < t) {
                to = i + 1;
            }
        }
        if (to == from || to == from + 1) {
            continue;
        }
        moves.emplace_back(from, to);
        moveRow(targets, from, to);
    }
    return true;
}

}  // namespace detail_keyed_list

template <typename ShownId, typename NextId, typename NeedsUpdate>
KeyedListPlan KeyedListPlan::of(std::size_t shownCount, ShownId shownId, std::size_t nextCount, NextId nextId,
                                NeedsUpdate needsUpdate, const KeyedListBounds& bounds) {
    using Key = detail_keyed_list::KeyOf<decltype(shownId(std::size_t{})), decltype(nextId(std::size_t{}))>;
    KeyedListPlan plan;
    plan.shownSize = shownCount;
    plan.nextSize = nextCount;
    const auto reset = [&] {
        plan = KeyedListPlan{};
        plan.kind = Kind::reset;
        plan.shownSize = shownCount;
        plan.nextSize = nextCount;
        for (std::size_t i = 0; i < std::min(shownCount, nextCount); ++i) {
            if (!(Key(shownId(i)) == Key(nextId(i))) || needsUpdate(i, i)) {
                plan.rewritten.push_back(i);
            }
        }
        return plan;
    };
    // The same rows in the same order, as most new lists are: only their data can have changed.
    bool sameOrder = shownCount == nextCount;
    for (std::size_t i = 0; sameOrder && i < nextCount; ++i) {
        sameOrder = Key(shownId(i)) == Key(nextId(i));
    }
    if (sameOrder) {
        for (std::size_t i = 0; i < nextCount; ++i) {
            if (needsUpdate(i, i)) {
                plan.updated.push_back(i);
            }
        }
        return plan;
    }
    plan.kind = Kind::edit;
    std::unordered_map<Key, std::size_t> target;
    target.reserve(nextCount);
    for (std::size_t i = 0; i < nextCount; ++i) {
        if (!target.emplace(Key(nextId(i)), i).second) {
            return reset();
        }
    }
    std::unordered_map<Key, std::size_t> shown;
    shown.reserve(shownCount);
    for (std::size_t i = 0; i < shownCount; ++i) {
        shown.emplace(Key(shownId(i)), i);
    }
    const auto goes = [&](std::size_t i) { return !target.contains(Key(shownId(i))); };
    const auto comes = [&](std::size_t i) { return !shown.contains(Key(nextId(i))); };
    bool keepsNone = bounds.rewritesInPlace && shownCount > 0;
    for (std::size_t i = 0; keepsNone && i < nextCount; ++i) {
        keepsNone = comes(i);
    }
    if (keepsNone || detail_keyed_list::runsOf(shownCount, goes) > bounds.maxRuns ||
        detail_keyed_list::runsOf(nextCount, comes) > std::min(bounds.maxRuns, bounds.maxInsertedRuns)) {
        return reset();
    }
    // Rows that go, from the end, a run at a time.
    for (std::size_t end = shownCount; end > 0;) {
        if (!goes(end - 1)) {
            --end;
            continue;
        }
        std::size_t first = end - 1;
        while (first > 0 && goes(first - 1)) {
            --first;
        }
        plan.removed.emplace_back(first, end - 1);
        end = first;
    }
    // The kept rows in their shown order, by the place each takes in the new list.
    std::vector<std::size_t> targets;
    targets.reserve(shownCount);
    for (std::size_t i = 0; i < shownCount; ++i) {
        if (const auto found = target.find(Key(shownId(i))); found != target.end()) {
            targets.push_back(found->second);
        }
    }
    if (!detail_keyed_list::movesIntoOrder(std::move(targets), bounds.maxMoves, plan.moves)) {
        return reset();
    }
    for (std::size_t i = 0; i < nextCount;) {
        const auto kept = shown.find(Key(nextId(i)));
        if (kept != shown.end()) {
            if (needsUpdate(kept->second, i)) {
                plan.updated.push_back(i);
            }
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < nextCount && comes(end)) {
            ++end;
        }
        plan.inserted.emplace_back(i, end - 1);
        i = end;
    }
    return plan;
}

}  // namespace corvane
