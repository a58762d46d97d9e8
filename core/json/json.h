#pragma once

// The JSON flavours the system writes. `ordered_json` keeps keys in insertion order, which is part of
// every stored or hashed format; plain `json` is for data whose key order does not matter.
#include <nlohmann/json.hpp>

namespace corvane {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

}  // namespace corvane
