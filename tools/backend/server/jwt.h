#pragma once

// HS256 JSON web tokens: the sessions, the publishable key and the service key are all signed with
// the stand-in's secret.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace corvane::standin {

enum class JwtFault { malformed, badSignature, expired };

std::string signJwt(const nlohmann::json& claims, const std::string& secret);

/// The claims of a token signed with the secret whose `exp` (seconds since the epoch), when present,
/// lies after `nowSeconds`.
std::variant<nlohmann::json, JwtFault> verifyJwt(const std::string& token, const std::string& secret,
                                                 std::int64_t nowSeconds);

std::string base64Url(const std::string& bytes);
/// A random token of `bytes` bytes from the system's generator, base64url without padding.
std::string randomToken(int bytes);

}  // namespace corvane::standin
