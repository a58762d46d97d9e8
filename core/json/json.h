#pragma once

// The JSON flavours the system writes. `ordered_json` keeps keys in insertion order, which is part of
// every stored or hashed format; plain `json` is for data whose key order does not matter.
#include <nlohmann/json.hpp>

namespace corvane {

using OrderedJson = nlohmann::ordered_json;
using Json = nlohmann::json;

}  // namespace corvane

// Both flavours are instantiated once, in this module: instantiating them in every translation unit
// that uses them was most of the build's time.
extern template class nlohmann::basic_json<>;
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<nlohmann::json>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
