#include "tools/backend/server/outside_json.h"

namespace corvane::standin {

OutsideJson readOutsideJson(std::string_view text, const std::set<std::string>& unbuilt) {
    OutsideJson out;
    std::string member;
    std::set<std::string> leftOut;
    // The callback sees each container open at the depth of its parent (the outermost at 0).
    const auto limit = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json& parsed) {
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= kMaxJsonDepth) {
            out.tooDeep = true;
            return false;
        }
        if (depth == 1 && event == nlohmann::json::parse_event_t::key) {
            member = parsed.get<std::string>();
        }
        if (opens && depth == 1 && unbuilt.contains(member)) {
            leftOut.insert(member);
            return false;
        }
        return true;
    };
    out.value = nlohmann::json::parse(text, limit, false);
    // The parser drops a discarded object member from its parent (the first discarded one it finds,
    // which may be another member), while a discarded array stays: every member left out is put back
    // as discarded, so that the caller sees each one, whatever its kind.
    if (out.value.is_object()) {
        for (const std::string& name : leftOut) {
            out.value[name] = nlohmann::json(nlohmann::json::value_t::discarded);
        }
    }
    if (out.tooDeep) {
        out.pruned = std::move(out.value);
        out.value = nlohmann::json(nlohmann::json::value_t::discarded);
    }
    return out;
}

nlohmann::json parseOutsideJson(std::string_view text) {
    return readOutsideJson(text).value;
}

std::optional<std::string> mistypedMember(const nlohmann::json& object,
                                          std::initializer_list<std::pair<const char*, JsonKind>> members) {
    if (!object.is_object()) {
        return std::nullopt;
    }
    for (const auto& [name, kind] : members) {
        const auto found = object.find(name);
        if (found == object.end()) {
            continue;
        }
        const nlohmann::json& value = *found;
        switch (kind) {
            case JsonKind::text:
                if (!value.is_string()) {
                    return std::string(name) + " must be a string";
                }
                break;
            case JsonKind::integer:
                if (!value.is_number_integer()) {
                    return std::string(name) + " must be an integer";
                }
                break;
            case JsonKind::number:
                if (!value.is_number()) {
                    return std::string(name) + " must be a number";
                }
                break;
            case JsonKind::boolean:
                if (!value.is_boolean()) {
                    return std::string(name) + " must be true or false";
                }
                break;
            case JsonKind::object:
                if (!value.is_object()) {
                    return std::string(name) + " must be an object";
                }
                break;
            case JsonKind::array:
                if (!value.is_array()) {
                    return std::string(name) + " must be an array";
                }
                break;
        }
    }
    return std::nullopt;
}

}  // namespace corvane::standin
