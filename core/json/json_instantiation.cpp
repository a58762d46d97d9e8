/*
 * Compiles all members of plain `json` and its serializer here.
 */
#include "core/json/json.h"

template class nlohmann::basic_json<>;
template class nlohmann::detail::serializer<nlohmann::json>;
