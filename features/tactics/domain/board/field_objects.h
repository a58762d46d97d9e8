#pragma once

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/database/tables/players_table.h"
#include "core/sports/object_catalog.h"

namespace corvane::tactics {

/// The board's own field objects, the same for every sport: only the ball ("object:ball").
namespace FieldObjects {

const sports::ObjectCatalog& catalog();
/// The object of a role code "object:<kind>" (kind compared exactly), else nothing.
std::optional<sports::FieldObject> parse(std::optional<std::string_view> roleCode);
bool isObjectRole(std::optional<std::string_view> roleCode);

}  // namespace FieldObjects

/// The caption rules of a placement marker; `player` is the linked roster player, if loaded.
namespace PlacementLabel {

/// The player's name, else "Opposition" or "Empty slot" (fixed texts, not localized).
std::string displayName(bool isOpposition, const db::Player* player);
std::optional<std::int64_t> shirtNumber(bool isOpposition, const db::Player* player);
/// "185 cm" for a height above 0.
std::optional<std::string> heightLabel(const db::Player* player);
bool showName(bool showNames, const db::Player* player);
bool showHeight(bool showHeights, const db::Player* player);

}  // namespace PlacementLabel

/// Whether a side text names the opposition (exactly "opposition").
inline bool isOppositionSide(std::string_view side) { return side == "opposition"; }

namespace FrameIndexes {

/// The items whose frame index is at least `from`, highest index first: the order in which the
/// indexes can be raised by one without two frames ever sharing an index.
template <typename T>
std::vector<T> shiftUp(const std::vector<T>& items, const std::function<std::int64_t(const T&)>& indexOf,
                       std::int64_t from) {
    std::vector<T> kept;
    for (const T& item : items) {
        if (indexOf(item) >= from) {
            kept.push_back(item);
        }
    }
    std::stable_sort(kept.begin(), kept.end(),
                     [&](const T& a, const T& b) { return indexOf(a) > indexOf(b); });
    return kept;
}

}  // namespace FrameIndexes

}  // namespace corvane::tactics
