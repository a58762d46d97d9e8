/*
 * Compiles all members of `ordered_json` and its serializer here.
 */
#include "core/json/json.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
template class nlohmann::detail::serializer<nlohmann::ordered_json>;
