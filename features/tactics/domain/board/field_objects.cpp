/*
 * Serves the board's one-object catalog and derives the caption parts of a placement marker from
 * its side and optional player. Role checks go through the catalog's parser, and the height
 * caption's visibility follows from whether a label can be made.
 */
#include "features/tactics/domain/board/field_objects.h"

#include "shared/models/player_labels.h"

namespace corvane::tactics {

const sports::ObjectCatalog& FieldObjects::catalog() {
    // Built on the first call and shared from then on, so the returned reference stays valid.
    static const sports::ObjectCatalog objects{{{"ball", "Ball", "assets/IMAGES/football-ball.svg", 0.62}}};
    return objects;
}

std::optional<sports::FieldObject> FieldObjects::parse(std::optional<std::string_view> roleCode) {
    return catalog().parse(roleCode);
}

bool FieldObjects::isObjectRole(std::optional<std::string_view> roleCode) {
    return parse(roleCode).has_value();
}

std::string PlacementLabel::displayName(bool isOpposition, const db::Player* player) {
    // A linked player's name wins even on the opposition side, whereas shirtNumber gives nothing
    // for that side.
    if (player != nullptr) {
        return player->displayName;
    }
    return isOpposition ? "Opposition" : "Empty slot";
}

std::optional<std::int64_t> PlacementLabel::shirtNumber(bool isOpposition, const db::Player* player) {
    if (isOpposition || player == nullptr) {
        return std::nullopt;
    }
    return player->shirtNumber;
}

std::optional<std::string> PlacementLabel::heightLabel(const db::Player* player) {
    return player == nullptr ? std::nullopt : models::playerHeightLabel(player->heightCm);
}

bool PlacementLabel::showName(bool showNames, const db::Player* player) {
    return player != nullptr && showNames;
}

bool PlacementLabel::showHeight(bool showHeights, const db::Player* player) {
    return showHeights && heightLabel(player).has_value();
}

}  // namespace corvane::tactics
