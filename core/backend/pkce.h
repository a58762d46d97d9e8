#pragma once

// The proof key of a browser sign-in: a random verifier that stays on the device and its S256
// challenge, which the sign-in page receives. Only the holder of the verifier can redeem the code
// that the callback link brings back.
#include <string>

namespace corvane::pkce {

/// 32 bytes from the system's secure random source, in base64url without padding (43 characters).
std::string newVerifier();
/// SHA-256 of the verifier's bytes, in base64url without padding.
std::string challengeOf(const std::string& verifier);

}  // namespace corvane::pkce
