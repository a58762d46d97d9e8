/*
 * Compares two board snapshots and builds the deltas that lead from each to the other. The work is
 * done once per row kind by diff, which indexes both lists by id and fills the inverse and the
 * forward side in the same steps. Rows are compared as typed values, not as JSON.
 */
#include "features/tactics/domain/editing/board_edit.h"

#include <array>
#include <string_view>
#include <unordered_map>

#include "core/json/json.h"
#include "core/json/json_equality.h"

namespace corvane::tactics {
namespace {

constexpr std::array<std::string_view, 5> kBookkeepingKeys = {"version", "createdAt", "updatedAt", "deletedAt",
                                                              "isDirty"};

// The typed twin of `sameRow` over a row's JSON: every child row kind carries exactly the two
// skipped keys createdAt and updatedAt, and field equality is the JSON value equality of the typed
// columns (a real compares by value, NaN equals nothing). It spares building row JSON on every
// diff, which runs every 250 ms while a live session is edited.
template <typename Row>
bool sameContent(const Row& a, const Row& b) {
    // With the timestamps of b copied in, plain row equality decides on the rest: two rows that
    // differ only in updatedAt count as equal and cause no edit.
    Row aligned = a;
    aligned.createdAt = b.createdAt;
    aligned.updatedAt = b.updatedAt;
    return aligned == b;
}

// Holds pointers and string views into the source vector, which must therefore outlive the index
// and stay unchanged while it is in use.
template <typename Row>
struct IndexedRows {
    std::vector<const Row*> rows;
    std::unordered_map<std::string_view, std::size_t> position;

    explicit IndexedRows(const std::vector<Row>& source) {
        rows.reserve(source.size());
        position.reserve(source.size());
        for (const Row& row : source) {
            const auto [slot, inserted] = position.try_emplace(row.id, rows.size());
            if (inserted) {
                rows.push_back(&row);
            } else {
                // A repeated id replaces the pointer in the slot of its first occurrence: rows a1,
                // b1, a2 are indexed as a2, b1.
                rows[slot->second] = &row;
            }
        }
    }

    const Row* find(std::string_view id) const {
        const auto found = position.find(id);
        return found == position.end() ? nullptr : rows[found->second];
    }
};

// Going from rows a, b to rows b', c, the inverse upserts a and b and removes c, while the forward
// side removes a and upserts b' and c.
template <typename Row>
void diff(const std::vector<Row>& beforeRows, const std::vector<Row>& afterRows, std::vector<Row>& inverseUpserts,
          std::vector<Row>& forwardUpserts, OrderedIdSet& inverseRemoved, OrderedIdSet& forwardRemoved) {
    const IndexedRows<Row> before(beforeRows);
    const IndexedRows<Row> after(afterRows);
    for (const Row* row : before.rows) {
        const Row* later = after.find(row->id);
        if (later == nullptr) {
            inverseUpserts.push_back(*row);
            forwardRemoved.insert(row->id);
        } else if (!sameContent(*row, *later)) {
            inverseUpserts.push_back(*row);
            forwardUpserts.push_back(*later);
        }
    }
    // Ids present on both sides were settled by the first loop, so only new rows are left to find
    // here.
    for (const Row* row : after.rows) {
        if (before.find(row->id) == nullptr) {
            forwardUpserts.push_back(*row);
            inverseRemoved.insert(row->id);
        }
    }
}

}  // namespace

std::optional<BoardEdit> BoardEdit::between(const TacticBoardSnapshot& before, const TacticBoardSnapshot& after) {
    BoardEdit edit;
    BoardDelta& inv = edit.inverse;
    BoardDelta& fwd = edit.forward;
    diff(before.placements, after.placements, inv.placements, fwd.placements, inv.removedPlacementIds,
         fwd.removedPlacementIds);
    diff(before.arrows, after.arrows, inv.arrows, fwd.arrows, inv.removedArrowIds, fwd.removedArrowIds);
    diff(before.notes, after.notes, inv.notes, fwd.notes, inv.removedNoteIds, fwd.removedNoteIds);
    diff(before.frames, after.frames, inv.frames, fwd.frames, inv.removedFrameIds, fwd.removedFrameIds);
    diff(before.poses, after.poses, inv.poses, fwd.poses, inv.removedPoseIds, fwd.removedPoseIds);
    // Each change found by diff adds to both deltas, so they are either both empty or both filled.
    if (inv.isEmpty() && fwd.isEmpty()) {
        return std::nullopt;
    }
    return edit;
}

bool BoardEdit::sameRow(const OrderedJson& a, const OrderedJson& b) {
    return json::sameValue(a, b, json::SameValueRules{.skippedKeys = kBookkeepingKeys, .absentIsNull = true});
}

}  // namespace corvane::tactics
