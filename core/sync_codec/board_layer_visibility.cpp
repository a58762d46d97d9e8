/*
 * Converts a board's layer switches and its per-arrow match exceptions to and from JSON text, and
 * answers what is visible. Decoding is tolerant and falls back to a default value, and the methods
 * that change something return a new value. The key order written here is also the one canonical
 * JSON text uses for this shape.
 */
#include "core/sync_codec/board_layer_visibility.h"

#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane {

namespace {

// A switch is off only for an explicit JSON false; a missing key, a null or the number 0 leaves it
// on.
bool switchOf(const OrderedJson& object, const char* key) {
    const OrderedJson* value = json::member(object, key);
    return value == nullptr || !value->is_boolean() || value->get<bool>();
}

// Elements that are not texts are dropped. The set removes duplicates and sorts the ids, so their
// order in the input does not affect the encoded text.
std::set<std::string> idsOf(const OrderedJson& object, const char* key) {
    std::set<std::string> ids;
    const OrderedJson* value = json::member(object, key);
    if (value != nullptr && value->is_array()) {
        for (const OrderedJson& element : *value) {
            if (element.is_string()) {
                ids.insert(element.get<std::string>());
            }
        }
    }
    return ids;
}

}  // namespace

BoardLayerVisibility BoardLayerVisibility::decode(const std::optional<std::string>& text) {
    if (!text || text->empty()) {
        return {};
    }
    const auto parsed = json::parseOrdered(*text);
    if (!parsed || !parsed->is_object()) {
        return {};
    }
    const OrderedJson& object = *parsed;
    // The values are matched to the members by position, and the four switches share a type, so a
    // swapped pair would still compile.
    return BoardLayerVisibility{
        switchOf(object, "show_arrows"),         switchOf(object, "show_ball"),
        switchOf(object, "show_notes"),          switchOf(object, "show_objects"),
        idsOf(object, "hidden_match_arrow_ids"), idsOf(object, "shown_match_arrow_ids")};
}

std::string BoardLayerVisibility::encode() const {
    return json::compact(toJson());
}

OrderedJson BoardLayerVisibility::toJson() const {
    OrderedJson object = OrderedJson::object();
    object["show_arrows"] = showArrows;
    object["show_ball"] = showBall;
    object["show_notes"] = showNotes;
    object["show_objects"] = showObjects;
    // Empty sets are left out and read back as empty, so nothing is lost.
    if (!hiddenMatchArrowIds.empty()) {
        object["hidden_match_arrow_ids"] = hiddenMatchArrowIds;
    }
    if (!shownMatchArrowIds.empty()) {
        object["shown_match_arrow_ids"] = shownMatchArrowIds;
    }
    return object;
}

// An absent change keeps the current member, while a present but empty set clears it.
BoardLayerVisibility BoardLayerVisibility::copyWith(const BoardLayerVisibilityChanges& changes) const {
    return BoardLayerVisibility{changes.showArrows.value_or(showArrows),
                                changes.showBall.value_or(showBall),
                                changes.showNotes.value_or(showNotes),
                                changes.showObjects.value_or(showObjects),
                                changes.hiddenMatchArrowIds.value_or(hiddenMatchArrowIds),
                                changes.shownMatchArrowIds.value_or(shownMatchArrowIds)};
}

// "object:ball" follows the ball switch and "object:cone" the objects switch. A role without the
// prefix, or no role, is shown whatever the switches say.
bool BoardLayerVisibility::showsPlacement(std::optional<std::string_view> roleCode) const {
    constexpr std::string_view objectPrefix = "object:";
    if (!roleCode || !roleCode->starts_with(objectPrefix)) {
        return true;
    }
    return roleCode->substr(objectPrefix.size()) == "ball" ? showBall : showObjects;
}

bool BoardLayerVisibility::showsArrowInMatch(const std::string& arrowId, bool byDefault) const {
    // Hiding is tested first, so it wins over both the default and an id in the shown set.
    if (hiddenMatchArrowIds.contains(arrowId)) {
        return false;
    }
    return byDefault || shownMatchArrowIds.contains(arrowId);
}

BoardLayerVisibility BoardLayerVisibility::withArrowInMatch(const std::string& arrowId, bool shown) const {
    // Works on a copy and moves the id from one set to the other, so it does not end up in both.
    // The choice is stored even when it equals the default, and so holds if the default changes
    // later.
    BoardLayerVisibility next = *this;
    (shown ? next.hiddenMatchArrowIds : next.shownMatchArrowIds).erase(arrowId);
    (shown ? next.shownMatchArrowIds : next.hiddenMatchArrowIds).insert(arrowId);
    return next;
}

}  // namespace corvane
