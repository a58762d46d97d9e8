/*
 * Applies a delta to a snapshot by running patch on each row kind separately, and returns a new
 * snapshot without touching its inputs. Within patch the current rows are laid out first, then ids
 * are removed, then upserts are put in.
 */
#include "features/tactics/domain/editing/board_snapshot_patch.h"

#include <optional>
#include <string>
#include <unordered_map>

namespace corvane::tactics {
namespace {

template <typename Row>
std::vector<Row> patch(const std::vector<Row>& current, const std::vector<Row>& upserts,
                       const OrderedIdSet& removedIds) {
    // Slots keep the insertion order; a removed row leaves an empty slot behind.
    std::vector<std::optional<Row>> slots;
    // Maps the id of each live row to its slot index. Removed ids leave the map, so its size is
    // the length of the result.
    std::unordered_map<std::string, std::size_t> position;
    slots.reserve(current.size() + upserts.size());
    position.reserve(current.size() + upserts.size());
    const auto put = [&](const Row& row) {
        // The slot count before the insertion is the index that a new row is about to take.
        const auto [slot, inserted] = position.try_emplace(row.id, slots.size());
        if (inserted) {
            slots.emplace_back(row);
        } else {
            slots[slot->second] = row;
        }
    };
    for (const Row& row : current) {
        put(row);
    }
    for (const std::string& id : removedIds) {
        const auto found = position.find(id);
        if (found != position.end()) {
            slots[found->second].reset();
            // Forgetting the id makes a later upsert of it count as new: rows a, b with a both
            // removed and upserted give b, a.
            position.erase(found);
        }
    }
    for (const Row& row : upserts) {
        put(row);
    }
    std::vector<Row> result;
    result.reserve(position.size());
    for (auto& slot : slots) {
        if (slot) {
            result.push_back(std::move(*slot));
        }
    }
    return result;
}

}  // namespace

TacticBoardSnapshot BoardSnapshotPatch::applying(const TacticBoardSnapshot& snapshot, const BoardDelta& delta) {
    return {
        .placements = patch(snapshot.placements, delta.placements, delta.removedPlacementIds),
        .arrows = patch(snapshot.arrows, delta.arrows, delta.removedArrowIds),
        .notes = patch(snapshot.notes, delta.notes, delta.removedNoteIds),
        .frames = patch(snapshot.frames, delta.frames, delta.removedFrameIds),
        .poses = patch(snapshot.poses, delta.poses, delta.removedPoseIds),
    };
}

}  // namespace corvane::tactics
