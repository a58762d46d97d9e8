#include "features/tactics/presentation/canvas/canvas_scene_entry.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <unordered_map>

namespace corvane::tactics {

namespace {

/// The pixels a place may touch: its edges are antialiased.
QRect pixelsOf(const QRectF& paints) {
    return paints.isEmpty() ? QRect() : paints.toAlignedRect().adjusted(-1, -1, 1, 1);
}

/// One entry or part as the comparison sees it.
struct Mark {
    std::string id;
    const QRectF* paints;
    const std::string* stamp;
    const std::vector<CanvasScenePart>* parts;
};

/// The positions (into `sequence`) of a longest strictly increasing run of its values.
std::vector<std::size_t> longestIncreasing(const std::vector<std::size_t>& sequence) {
    std::vector<std::size_t> tails;  // positions of the smallest tail of each run length
    std::vector<std::size_t> previous(sequence.size(), sequence.size());
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const auto at =
            std::lower_bound(tails.begin(), tails.end(), sequence[i],
                             [&](std::size_t tail, std::size_t value) { return sequence[tail] < value; });
        if (at != tails.begin()) {
            previous[i] = *(at - 1);
        }
        if (at == tails.end()) {
            tails.push_back(i);
        } else {
            *at = i;
        }
    }
    std::vector<std::size_t> run;
    for (std::size_t i = tails.empty() ? sequence.size() : tails.back(); i < sequence.size();
         i = previous[i]) {
        run.push_back(i);
    }
    std::reverse(run.begin(), run.end());
    return run;
}

/// Adds to `dirty` what tells `after` from `before`, both in paint order with unique ids.
void compare(const std::vector<Mark>& before, const std::vector<Mark>& after, QRegion& dirty);

void compareParts(const std::vector<CanvasScenePart>& before, const std::vector<CanvasScenePart>& after,
                  QRegion& dirty) {
    const auto marksOf = [](const std::vector<CanvasScenePart>& parts) {
        std::vector<Mark> marks;
        marks.reserve(parts.size());
        for (const CanvasScenePart& part : parts) {
            marks.push_back({part.key, &part.paints, &part.stamp, nullptr});
        }
        return marks;
    };
    compare(marksOf(before), marksOf(after), dirty);
}

void compare(const std::vector<Mark>& before, const std::vector<Mark>& after, QRegion& dirty) {
    std::unordered_map<std::string_view, std::size_t> earlier;
    for (std::size_t i = 0; i < before.size(); ++i) {
        earlier.emplace(before[i].id, i);
    }
    std::vector<bool> kept(before.size(), false);
    // Marks on both sides, in the new order, by their old positions.
    std::vector<std::size_t> oldOrder;
    std::vector<std::size_t> newOf;
    for (std::size_t i = 0; i < after.size(); ++i) {
        const Mark& now = after[i];
        const auto found = earlier.find(now.id);
        if (found == earlier.end()) {
            dirty += pixelsOf(*now.paints);
            continue;
        }
        const Mark& was = before[found->second];
        kept[found->second] = true;
        // With parts, the entry's place is theirs together: the parts tell what changed.
        const bool inParts =
            was.parts != nullptr && now.parts != nullptr && (!was.parts->empty() || !now.parts->empty());
        if (*was.stamp != *now.stamp || (!inParts && *was.paints != *now.paints)) {
            dirty += pixelsOf(*was.paints);
            dirty += pixelsOf(*now.paints);
            continue;
        }
        if (inParts) {
            compareParts(*was.parts, *now.parts, dirty);
        }
        oldOrder.push_back(found->second);
        newOf.push_back(i);
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!kept[i]) {
            dirty += pixelsOf(*before[i].paints);
        }
    }
    // What kept its place in the order paints as before; the rest moved over or under others.
    const std::vector<std::size_t> stays = longestIncreasing(oldOrder);
    std::vector<bool> staying(oldOrder.size(), false);
    for (std::size_t i : stays) {
        staying[i] = true;
    }
    for (std::size_t i = 0; i < oldOrder.size(); ++i) {
        if (!staying[i]) {
            dirty += pixelsOf(*before[oldOrder[i]].paints);
            dirty += pixelsOf(*after[newOf[i]].paints);
        }
    }
}

/// The painting entries as marks, each id its key and how many of that key came before it; none
/// when one of them has no stamp.
std::optional<std::vector<Mark>> marksOf(std::span<const CanvasSceneEntry> scene) {
    std::vector<Mark> marks;
    std::map<std::string_view, int> seen;
    for (const CanvasSceneEntry& entry : scene) {
        if (!entry.paint) {
            continue;
        }
        if (entry.stamp.empty()) {
            return std::nullopt;
        }
        const int occurrence = seen[entry.key]++;
        marks.push_back({occurrence == 0 ? entry.key : entry.key + "#" + std::to_string(occurrence),
                         &entry.paints, &entry.stamp, &entry.parts});
    }
    return marks;
}

}  // namespace

std::optional<QRegion> changedRegion(std::span<const CanvasSceneEntry> before,
                                     std::span<const CanvasSceneEntry> after) {
    const std::optional<std::vector<Mark>> was = marksOf(before);
    const std::optional<std::vector<Mark>> now = marksOf(after);
    if (!was || !now) {
        return std::nullopt;
    }
    QRegion dirty;
    compare(*was, *now, dirty);
    return dirty;
}

void appendStamp(std::string& stamp, double value) {
    char digits[32];
    const auto written = std::to_chars(std::begin(digits), std::end(digits), value);
    stamp.append(digits, written.ptr);
    stamp.push_back('|');
}

void appendStamp(std::string& stamp, const QRectF& rect) {
    appendStamp(stamp, rect.x());
    appendStamp(stamp, rect.y());
    appendStamp(stamp, rect.width());
    appendStamp(stamp, rect.height());
}

}  // namespace corvane::tactics
