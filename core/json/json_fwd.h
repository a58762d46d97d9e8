#pragma once

// The JSON flavours the system writes, declared only. `ordered_json` keeps keys in insertion order,
// which is part of every stored or hashed format; plain `json` is for data whose key order does not
// matter. Headers that declare conversions or take values by reference include this: the full types
// (core/json/json.h) add their parse time to every translation unit that sees them.
#include <nlohmann/json_fwd.hpp>

namespace corvane {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

}  // namespace corvane
