#pragma once

// JSON that comes from outside (request bodies, procedure arguments, tokens, realtime frames) is
// read with a nesting limit: every later walk over a value (writing it out, masking it for the
// log) recurses once per level, so an unbounded depth would let one request overflow the stack.
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

namespace corvane::standin {

inline constexpr int kMaxJsonDepth = 256;

struct OutsideJson {
    nlohmann::json value;  // discarded when the text is not JSON or nests too deep
    bool tooDeep = false;
    /// When too deep: the value without its containers below the limit, enough to answer it.
    nlohmann::json pruned;
};

/// With `unbuilt`, a top-level member of that name whose value is an array or an object is in the
/// value discarded (see `is_discarded`): its text is read as JSON and within the limit, but not
/// built, for a caller that passes the text on as it came.
OutsideJson readOutsideJson(std::string_view text, const std::set<std::string>& unbuilt = {});
/// The value, or a discarded one (see `is_discarded`) for text that is not JSON or nests too deep.
nlohmann::json parseOutsideJson(std::string_view text);

enum class JsonKind { text, integer, number, boolean, object, array };

/// "<member> must be <kind>" for the first member of `object` present with another type than the
/// route reads it as, or nothing; absent members pass (the route's default applies).
std::optional<std::string> mistypedMember(const nlohmann::json& object,
                                          std::initializer_list<std::pair<const char*, JsonKind>> members);

}  // namespace corvane::standin
