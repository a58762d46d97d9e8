#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/json/json_fwd.h"

namespace corvane::tactics {

/// A free tag of a tactic: a key and a value (empty when the tag has none). Equality is exact.
struct TacticTag {
    std::string key;
    std::string value;

    /// {"key": …, "value": …}.
    OrderedJson toJson() const;
    /// "TacticTag(key: value)".
    std::string toString() const;

    friend bool operator==(const TacticTag&, const TacticTag&) = default;
};

/// The codec and editing rules of the `tags` column. Keys hold at most 24 and values 48 UTF-16 code
/// units after trimming; `normalize` and `encode` keep the first tag of each key (any case).
namespace TacticTags {

inline constexpr std::size_t kMaxKeyLength = 24;
inline constexpr std::size_t kMaxValueLength = 48;

/// The tags of a column text; blank, broken or non-list JSON gives none. Repeated keys stay.
std::vector<TacticTag> decode(std::string_view text);
std::vector<TacticTag> normalize(const std::vector<TacticTag>& tags);
/// Compact JSON of the normalised tags, each an object with "key" and "value".
std::string encode(const std::vector<TacticTag>& tags);
/// The tag first, any tag of the same key (any case) dropped.
std::vector<TacticTag> upsert(const std::vector<TacticTag>& tags, const TacticTag& tag);
std::vector<TacticTag> removeKey(const std::vector<TacticTag>& tags, std::string_view key);
/// "key · value", or the key alone.
std::string chipLabel(const TacticTag& tag);
/// "key: value", or the key alone.
std::string label(const TacticTag& tag);

}  // namespace TacticTags

/// Lower case of ASCII letters; other characters are kept as they are.
std::string lowerAscii(std::string_view text);

}  // namespace corvane::tactics
