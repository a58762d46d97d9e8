#include "core/sync_codec/board_layer_visibility.h"

#include "core/json/json_read.h"

namespace corvane {

namespace {

bool switchOf(const OrderedJson& object, const char* key) {
    const OrderedJson* value = json::member(object, key);
    return value == nullptr || !value->is_boolean() || value->get<bool>();
}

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
    return BoardLayerVisibility{switchOf(object, "show_arrows"), switchOf(object, "show_ball"),
                                switchOf(object, "show_notes"),  switchOf(object, "show_objects"),
                                idsOf(object, "hidden_match_arrow_ids"), idsOf(object, "shown_match_arrow_ids")};
}

std::string BoardLayerVisibility::encode() const {
    OrderedJson object = OrderedJson::object();
    object["show_arrows"] = showArrows;
    object["show_ball"] = showBall;
    object["show_notes"] = showNotes;
    object["show_objects"] = showObjects;
    if (!hiddenMatchArrowIds.empty()) {
        object["hidden_match_arrow_ids"] = hiddenMatchArrowIds;
    }
    if (!shownMatchArrowIds.empty()) {
        object["shown_match_arrow_ids"] = shownMatchArrowIds;
    }
    return json::compact(object);
}

}  // namespace corvane
