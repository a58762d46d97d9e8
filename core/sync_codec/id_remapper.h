#pragma once

#include <string>
#include <unordered_map>

#include "core/json/json.h"
#include "core/sync_codec/tactic_board_codec.h"

namespace corvane::sync_codec_detail {

/// One old id to one new id for a whole remap: the first sight of an id draws a new one.
class IdRemapper {
public:
    explicit IdRemapper(const IdGenerator& nextId) : _nextId(nextId) {}

    /// An element's own id: a text is mapped; anything else (absent included) gives the empty text.
    std::string element(const OrderedJson& object) {
        const auto found = object.find("id");
        if (found == object.end() || !found->is_string()) {
            return {};
        }
        return map(found->get<std::string>());
    }
    std::string map(const std::string& old) {
        const auto found = _ids.find(old);
        if (found != _ids.end()) {
            return found->second;
        }
        return _ids.emplace(old, _nextId()).first->second;
    }
    /// A reference that is present and not null is mapped when it is a text, else left as it is.
    void reference(OrderedJson& object, const char* key) {
        const auto found = object.find(key);
        if (found != object.end() && found->is_string()) {
            *found = map(found->get<std::string>());
        }
    }
    /// A required reference: mapped when it is a text, else the value as it was (absent becomes null).
    void requiredReference(OrderedJson& object, const char* key) {
        const auto found = object.find(key);
        if (found == object.end()) {
            object[key] = nullptr;
        } else if (found->is_string()) {
            *found = map(found->get<std::string>());
        }
    }

private:
    const IdGenerator& _nextId;
    std::unordered_map<std::string, std::string> _ids;
};

}  // namespace corvane::sync_codec_detail
