#pragma once

// The full JSON types, for sources that build or read values and for headers whose templates or
// members need them; other headers include core/json/json_fwd.h.
#include <nlohmann/json.hpp>

#include "core/json/json_fwd.h"

// Both flavours are instantiated once, in this module: instantiating them in every translation unit
// that uses them was most of the build's time.
extern template class nlohmann::basic_json<>;
extern template class nlohmann::basic_json<nlohmann::ordered_map>;
extern template class nlohmann::detail::serializer<nlohmann::json>;
extern template class nlohmann::detail::serializer<nlohmann::ordered_json>;
