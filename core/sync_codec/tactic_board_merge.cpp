#include "core/sync_codec/tactic_board_merge.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

#include "core/json/json.h"
#include "core/json/json_equality.h"

namespace corvane::TacticBoardMerge {

namespace {

using Entities = std::unordered_map<std::string_view, const OrderedJson*>;

/// The keys of a root row that the cloud owns: they always follow the cloud's row.
bool cloudOwned(std::string_view key) {
    return key == "id" || key == "workspace_id" || key == "version" || key == "updated_at" ||
           key == "created_at" || key == "deleted_at" || key == "board";
}

constexpr std::string_view kSections[] = {"placements", "frames", "actions", "notes"};

bool isSection(std::string_view key) {
    return std::find(std::begin(kSections), std::end(kSections), key) != std::end(kSections);
}

bool same(const OrderedJson* a, const OrderedJson* b, std::string_view skipped = {}) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    if (skipped.empty()) {
        return json::sameValue(*a, *b);
    }
    const std::string_view keys[] = {skipped};
    return json::sameValue(*a, *b, json::SameValueRules{.skippedKeys = keys});
}

/// Whether a frame's two values differ at most in its index, which is its place among the frames:
/// another frame added or deleted before it moves it without an edit of its own.
bool sameFrameApartFromIndex(const OrderedJson* a, const OrderedJson* b, std::string_view skipped) {
    if (a == nullptr || b == nullptr) {
        return a == b;
    }
    const std::string_view keys[] = {skipped, "i"};
    return json::sameValue(*a, *b, json::SameValueRules{.skippedKeys = keys});
}

const OrderedJson* memberOf(const OrderedJson* object, std::string_view key) {
    if (object == nullptr || !object->is_object()) {
        return nullptr;
    }
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

std::string_view idOf(const OrderedJson& entry) {
    if (!entry.is_object()) {
        return {};
    }
    const auto id = entry.find("id");
    return id != entry.end() && id->is_string() ? std::string_view(id->get_ref<const std::string&>())
                                                : std::string_view();
}

/// The entries of a section by id, in order; entries without an id play no part (the codec drops them).
struct Section {
    std::vector<std::string_view> order;
    Entities byId;
};

Section sectionOf(const OrderedJson* board, std::string_view key) {
    Section out;
    const OrderedJson* list = memberOf(board, key);
    if (list == nullptr || !list->is_array()) {
        return out;
    }
    for (const OrderedJson& entry : *list) {
        const std::string_view id = idOf(entry);
        if (!id.empty() && out.byId.emplace(id, &entry).second) {
            out.order.push_back(id);
        }
    }
    return out;
}

/// The poses of every frame, each keyed by its frame and its player: two devices that each pose one
/// player on one frame make two rows (two ids) of one entity.
struct Poses {
    std::deque<std::string> keys;
    std::vector<std::string_view> order;
    Entities byId;
    std::unordered_map<std::string_view, std::string_view> frameOf;
};

Poses posesOf(const Section& frames) {
    Poses out;
    for (const std::string_view frameId : frames.order) {
        const OrderedJson* list = memberOf(frames.byId.at(frameId), "poses");
        if (list == nullptr || !list->is_array()) {
            continue;
        }
        for (const OrderedJson& pose : *list) {
            const OrderedJson* placement = memberOf(&pose, "p");
            if (idOf(pose).empty() || placement == nullptr || !placement->is_string()) {
                continue;
            }
            std::string& key = out.keys.emplace_back(std::string(frameId) + "/" +
                                                     placement->get_ref<const std::string&>());
            if (out.byId.emplace(key, &pose).second) {
                out.order.push_back(key);
                out.frameOf.emplace(key, frameId);
            }
        }
    }
    return out;
}

const OrderedJson* find(const Entities& entities, std::string_view id) {
    const auto found = entities.find(id);
    return found == entities.end() ? nullptr : found->second;
}

/// Decides entities one by one and records what the choice means for the result.
class Chooser {
public:
    Chooser(bool hasBase, MergeDeletionRule rule, const std::set<std::string>& localLater,
            TacticMergeResult& result)
        : _hasBase(hasBase), _rule(rule), _localLater(localLater), _result(result) {}

    /// The merged value of one entity (null: absent), given its three sides.
    const OrderedJson* choose(std::string_view section, std::string_view id, const OrderedJson* base,
                              const OrderedJson* local, const OrderedJson* remote,
                              std::string_view skipped = {}) {
        return settle(pick(section, id, base, local, remote, skipped), local, remote, skipped);
    }

    /// An entity that goes with another one's deletion conflict: the side the rule names, without a
    /// conflict of its own.
    const OrderedJson* follow(const OrderedJson* local, const OrderedJson* remote) {
        return settle(_rule == MergeDeletionRule::remoteSide ? remote : local, local, remote, {});
    }

    std::size_t conflictCount() const { return _result.deletionConflicts.size(); }

private:
    const OrderedJson* settle(const OrderedJson* chosen, const OrderedJson* local, const OrderedJson* remote,
                              std::string_view skipped) {
        if (!same(chosen, remote, skipped)) {
            _result.sameAsRemote = false;
        }
        if (!same(chosen, local, skipped)) {
            _result.sameAsLocal = false;
        }
        return chosen;
    }

    const OrderedJson* pick(std::string_view section, std::string_view id, const OrderedJson* base,
                            const OrderedJson* local, const OrderedJson* remote, std::string_view skipped) {
        if (same(local, remote, skipped)) {
            return remote;
        }
        if (!_localLater.empty() && _localLater.count(std::string(section) + ":" + std::string(id)) != 0) {
            return local;
        }
        if (!_hasBase) {
            // Nothing agreed: an entity either side holds is an addition of that side.
            return local != nullptr ? local : remote;
        }
        if (same(base, local, skipped)) {
            return remote;
        }
        if (same(base, remote, skipped)) {
            return local;
        }
        if (local != nullptr && remote != nullptr) {
            return local;
        }
        if (section == "frames" && sameFrameApartFromIndex(base, local != nullptr ? local : remote, skipped)) {
            return nullptr;  // deleted on one side, only moved along on the other
        }
        _result.deletionConflicts.push_back(std::string(section) + ":" + std::string(id));
        return _rule == MergeDeletionRule::remoteSide ? remote : local;
    }

    bool _hasBase;
    MergeDeletionRule _rule;
    const std::set<std::string>& _localLater;
    TacticMergeResult& _result;
};

/// The ids of a section on the three sides: the cloud's order first, then the local additions.
std::vector<std::string_view> idsOf(const std::vector<std::string_view>& remote,
                                    const std::vector<std::string_view>& local,
                                    const std::vector<std::string_view>& base, const Entities& remoteById,
                                    const Entities& localById) {
    std::vector<std::string_view> ids = remote;
    for (const std::string_view id : local) {
        if (remoteById.count(id) == 0) {
            ids.push_back(id);
        }
    }
    for (const std::string_view id : base) {
        if (remoteById.count(id) == 0 && localById.count(id) == 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

double indexOf(const OrderedJson& frame) {
    const auto i = frame.find("i");
    return i != frame.end() && i->is_number() ? i->get<double>() : 0.0;
}

}  // namespace

TacticMergeResult merge(const OrderedJson* base, const OrderedJson& local, const OrderedJson& remote,
                        MergeDeletionRule rule, const std::set<std::string>& localLater) {
    TacticMergeResult result;
    Chooser chooser(base != nullptr, rule, localLater, result);
    // The cloud's row without its board, which is built below: copying it only to replace it would
    // cost as much as the merge.
    result.row = OrderedJson::object();
    OrderedJson& row = result.row;
    for (auto it = remote.begin(); it != remote.end(); ++it) {
        if (it.key() != "board") {
            row[it.key()] = *it;
        }
    }

    // Root fields both rows carry; the others follow the cloud (a row without a field reads as its
    // default there, and this device cannot add what the cloud's rows do not hold).
    for (auto it = local.begin(); it != local.end(); ++it) {
        if (cloudOwned(it.key()) || memberOf(&remote, it.key()) == nullptr) {
            continue;
        }
        const OrderedJson* chosen =
            chooser.choose("root", it.key(), memberOf(base, it.key()), &*it, memberOf(&remote, it.key()));
        if (chosen == nullptr) {
            row.erase(it.key());
        } else {
            row[it.key()] = *chosen;
        }
    }

    const OrderedJson* baseBoard = memberOf(base, "board");
    const OrderedJson* localBoard = memberOf(&local, "board");
    const OrderedJson* remoteBoard = memberOf(&remote, "board");
    OrderedJson board = OrderedJson::object();
    if (remoteBoard != nullptr && remoteBoard->is_object()) {
        for (auto it = remoteBoard->begin(); it != remoteBoard->end(); ++it) {
            if (!isSection(it.key())) {
                board[it.key()] = *it;
            }
        }
    }
    if (localBoard != nullptr && localBoard->is_object()) {
        for (auto it = localBoard->begin(); it != localBoard->end(); ++it) {
            if (isSection(it.key())) {
                continue;
            }
            const OrderedJson* chosen = chooser.choose("board", it.key(), memberOf(baseBoard, it.key()), &*it,
                                                       memberOf(remoteBoard, it.key()));
            if (chosen == nullptr) {
                board.erase(it.key());
            } else {
                board[it.key()] = *chosen;
            }
        }
    }

    // Entities whose deletion on one side met an edit on the other: their poses go with them.
    std::set<std::string_view> conflicted;
    const auto mergeSection = [&](std::string_view key, const Section& b, const Section& l, const Section& r,
                                  std::string_view skipped) {
        std::vector<std::pair<std::string_view, const OrderedJson*>> out;
        for (const std::string_view id : idsOf(r.order, l.order, b.order, r.byId, l.byId)) {
            const std::size_t before = chooser.conflictCount();
            const OrderedJson* chosen =
                chooser.choose(key, id, find(b.byId, id), find(l.byId, id), find(r.byId, id), skipped);
            if (chooser.conflictCount() != before) {
                conflicted.insert(id);
            }
            if (chosen != nullptr) {
                out.emplace_back(id, chosen);
            }
        }
        return out;
    };

    const Section placements[3] = {sectionOf(baseBoard, "placements"), sectionOf(localBoard, "placements"),
                                   sectionOf(remoteBoard, "placements")};
    const auto mergedPlacements = mergeSection("placements", placements[0], placements[1], placements[2], {});
    std::set<std::string_view> placementIds;
    if (!mergedPlacements.empty()) {
        OrderedJson list = OrderedJson::array();
        for (const auto& [id, value] : mergedPlacements) {
            placementIds.insert(id);
            list.push_back(*value);
        }
        board["placements"] = std::move(list);
    }

    const Section frames[3] = {sectionOf(baseBoard, "frames"), sectionOf(localBoard, "frames"),
                               sectionOf(remoteBoard, "frames")};
    const Poses poses[3] = {posesOf(frames[0]), posesOf(frames[1]), posesOf(frames[2])};
    const auto mergedFrames = mergeSection("frames", frames[0], frames[1], frames[2], "poses");
    std::map<std::string_view, std::vector<const OrderedJson*>> posesByFrame;
    {
        const std::vector<std::string_view> ids =
            idsOf(poses[2].order, poses[1].order, poses[0].order, poses[2].byId, poses[1].byId);
        for (const std::string_view id : ids) {
            std::string_view frameId;
            std::string_view placementId;
            for (int side = 2; side >= 0; --side) {
                const auto found = poses[side].frameOf.find(id);
                if (found == poses[side].frameOf.end()) {
                    continue;
                }
                frameId = found->second;
                const OrderedJson* p = memberOf(poses[side].byId.at(id), "p");
                if (p != nullptr && p->is_string()) {
                    placementId = p->get_ref<const std::string&>();
                }
                break;
            }
            const OrderedJson* mine = find(poses[1].byId, id);
            const OrderedJson* theirs = find(poses[2].byId, id);
            const OrderedJson* chosen = conflicted.count(frameId) != 0 || conflicted.count(placementId) != 0
                                            ? chooser.follow(mine, theirs)
                                            : chooser.choose("poses", id, find(poses[0].byId, id), mine, theirs, "id");
            if (chosen == nullptr) {
                continue;
            }
            const OrderedJson* placement = memberOf(chosen, "p");
            if (placement == nullptr || !placement->is_string() ||
                placementIds.count(placement->get_ref<const std::string&>()) == 0) {
                continue;  // its player is gone, and the codec would drop it
            }
            posesByFrame[frameId].push_back(chosen);
        }
    }
    if (!mergedFrames.empty()) {
        std::vector<OrderedJson> list;
        list.reserve(mergedFrames.size());
        for (const auto& [id, value] : mergedFrames) {
            OrderedJson frame = OrderedJson::object();
            for (auto it = value->begin(); it != value->end(); ++it) {
                if (it.key() != "poses") {
                    frame[it.key()] = *it;
                }
            }
            const auto group = posesByFrame.find(id);
            if (group != posesByFrame.end() && !group->second.empty()) {
                OrderedJson children = OrderedJson::array();
                for (const OrderedJson* pose : group->second) {
                    children.push_back(*pose);
                }
                frame["poses"] = std::move(children);
            }
            list.push_back(std::move(frame));
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const OrderedJson& a, const OrderedJson& b) { return indexOf(a) < indexOf(b); });
        // Frames added on both sides can claim one index: the order above decides, and indexes
        // close up again as a frame's deletion leaves them.
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (indexOf(list[i]) != static_cast<double>(i)) {
                list[i]["i"] = static_cast<std::int64_t>(i);
                result.sameAsRemote = false;
                result.sameAsLocal = false;
            }
        }
        OrderedJson frameList = OrderedJson::array();
        for (OrderedJson& frame : list) {
            frameList.push_back(std::move(frame));
        }
        board["frames"] = std::move(frameList);
    }

    for (const std::string_view key : {std::string_view("actions"), std::string_view("notes")}) {
        const Section sides[3] = {sectionOf(baseBoard, key), sectionOf(localBoard, key), sectionOf(remoteBoard, key)};
        const auto merged = mergeSection(key, sides[0], sides[1], sides[2], {});
        if (!merged.empty()) {
            OrderedJson list = OrderedJson::array();
            for (const auto& [id, value] : merged) {
                list.push_back(*value);
            }
            board[std::string(key)] = std::move(list);
        }
    }
    row["board"] = std::move(board);
    return result;
}

}  // namespace corvane::TacticBoardMerge
