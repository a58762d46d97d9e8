/*
 * Converts a tactic's stored tag text to key and value pairs and back, and edits such lists.
 * Reading trims and cuts each text but leaves repeated keys in place. Encoding, adding and
 * removing all finish in `normalize`, which cuts again and keeps one tag per key. No state is held
 * between calls, and each edit returns a new list.
 */
#include "features/tactics/domain/library/tactic_tags.h"

#include <unordered_set>

#include "core/json/json_read.h"
#include "core/sync_codec/aggregate_json.h"
#include "core/text/utf16.h"

namespace corvane::tactics {
namespace {

// A text as it is, any other value as its JSON text, null as empty.
std::string textForm(const OrderedJson* value) {
    return AggregateJson::readJsonText(value).value_or("");
}

std::string cut(std::string_view text, std::size_t maxUnits) {
    return text::truncateUtf16(text::trim(text), maxUnits);
}

}  // namespace

std::string lowerAscii(std::string_view text) {
    return text::lowerAscii(text);
}

OrderedJson TacticTag::toJson() const {
    return OrderedJson{{"key", key}, {"value", value}};
}

std::string TacticTag::toString() const {
    return "TacticTag(" + key + ": " + value + ")";
}

std::vector<TacticTag> TacticTags::decode(std::string_view text) {
    // The usual empty column and blank text return before the parser runs.
    if (text == "[]" || text::trim(text).empty()) {
        return {};
    }
    const auto parsed = json::parseOrdered(text);
    if (!parsed || !parsed->is_array()) {
        return {};
    }
    std::vector<TacticTag> tags;
    for (const OrderedJson& entry : *parsed) {
        TacticTag tag;
        if (entry.is_string()) {
            // A bare string entry is a key without a value, so ["press"] reads as the key "press".
            tag.key = cut(entry.get<std::string>(), kMaxKeyLength);
        } else if (entry.is_object()) {
            tag.key = cut(textForm(json::member(entry, "key")), kMaxKeyLength);
            tag.value = cut(textForm(json::member(entry, "value")), kMaxValueLength);
        } else {
            continue;
        }
        // An entry whose key is blank after trimming is dropped, even when it has a value.
        if (!tag.key.empty()) {
            tags.push_back(std::move(tag));
        }
    }
    return tags;
}

std::vector<TacticTag> TacticTags::normalize(const std::vector<TacticTag>& tags) {
    std::vector<TacticTag> out;
    std::unordered_set<std::string> seen;
    for (const TacticTag& tag : tags) {
        std::string key = cut(tag.key, kMaxKeyLength);
        // Keys are compared after the cut and in lower case: of "Press" and "press" the first
        // stays, with its own spelling. Two long keys that differ only past the limit count as
        // one.
        if (key.empty() || !seen.insert(lowerAscii(key)).second) {
            continue;
        }
        out.push_back({std::move(key), cut(tag.value, kMaxValueLength)});
    }
    return out;
}

std::string TacticTags::encode(const std::vector<TacticTag>& tags) {
    OrderedJson list = OrderedJson::array();
    for (const TacticTag& tag : normalize(tags)) {
        list.push_back(tag.toJson());
    }
    return json::compact(list);
}

std::vector<TacticTag> TacticTags::upsert(const std::vector<TacticTag>& tags, const TacticTag& tag) {
    // The new tag must go in front: `normalize` keeps the first of a key, so an older value of
    // that key gives way.
    std::vector<TacticTag> combined{tag};
    combined.insert(combined.end(), tags.begin(), tags.end());
    return normalize(combined);
}

std::vector<TacticTag> TacticTags::removeKey(const std::vector<TacticTag>& tags, std::string_view key) {
    const std::string dropped = lowerAscii(text::trim(key));
    std::vector<TacticTag> kept;
    for (const TacticTag& tag : tags) {
        if (lowerAscii(tag.key) != dropped) {
            kept.push_back(tag);
        }
    }
    return normalize(kept);
}

std::string TacticTags::chipLabel(const TacticTag& tag) {
    // The two escaped bytes are the middle dot in UTF-8.
    return tag.value.empty() ? tag.key : tag.key + " \xC2\xB7 " + tag.value;
}

std::string TacticTags::label(const TacticTag& tag) {
    return tag.value.empty() ? tag.key : tag.key + ": " + tag.value;
}

}  // namespace corvane::tactics
