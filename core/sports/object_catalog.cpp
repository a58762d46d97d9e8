/*
 * Resolves a placement's role code to a field object: the prefix is cut off, the rest is compared
 * with each id in list order, and a copy of the first match is returned.
 */
#include "core/sports/object_catalog.h"

namespace corvane::sports {

std::optional<FieldObject> ObjectCatalog::parse(std::optional<std::string_view> roleCode) const {
    constexpr std::string_view prefix = "object:";
    if (!roleCode || !roleCode->starts_with(prefix)) {
        return std::nullopt;
    }
    const std::string_view id = roleCode->substr(prefix.size());
    for (const FieldObject& object : objects) {
        if (object.id == id) {
            return object;
        }
    }
    return std::nullopt;
}

}  // namespace corvane::sports
