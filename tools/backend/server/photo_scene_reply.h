#pragma once

#include <nlohmann/json.hpp>

namespace corvane::standin {

/// The stand-in's photo analysis: a scene in the reply format laid out from the request's own
/// landmarks, as if the photo showed the whole pitch from above, the same way every time. Tests
/// that need another reply script it through a fault of kind "status" or "malformed".
nlohmann::json photoSceneReply(const nlohmann::json& request);

}  // namespace corvane::standin
