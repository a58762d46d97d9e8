#pragma once

#include <optional>
#include <string>

#include "core/json/json.h"

namespace corvane {

/// The user of the backend client's current session, as the derivation reads it.
struct AuthSessionUser {
    std::string id;
    /// The user's own e-mail field; absent when the backend gives none (or not a text).
    std::optional<std::string> email;
    /// The account metadata object; values of any JSON kind.
    Json metadata = Json::object();

    bool operator==(const AuthSessionUser&) const = default;
};

}  // namespace corvane
