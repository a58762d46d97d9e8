/*
 * Reduces a backend session, or its absence, to a small comparable value of user, e-mail, name and
 * mode flags. `derive` picks the outcome, and the file's helpers clean the loosely typed metadata
 * so that blank or non-text entries count as missing. The hash covers the same fields that the
 * defaulted equality compares, so equal states hash equally.
 */
#include "features/authentication/domain/session_state.h"

#include <functional>

#include "core/text/utf16.h"
#include "features/authentication/domain/auth_session_user.h"

namespace corvane {

namespace {

/// The trimmed text of a JSON value that is a non-blank string.
std::optional<std::string> nonBlankText(const Json& value) {
    if (!value.is_string()) {
        return std::nullopt;
    }
    std::string trimmed = text::trim(value.get<std::string>());
    return trimmed.empty() ? std::nullopt : std::optional(std::move(trimmed));
}

std::optional<std::string> metadataText(const Json& metadata, const char* key) {
    if (!metadata.is_object()) {
        return std::nullopt;
    }
    const auto found = metadata.find(key);
    return found == metadata.end() ? std::nullopt : nonBlankText(*found);
}

void combine(std::size_t& seed, std::size_t value) {
    // The shifted seed makes the result depend on the order of the calls, so a text held as e-mail
    // and the same text held as display name normally give different hashes.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

std::size_t hashOf(const std::optional<std::string>& value) {
    return value ? std::hash<std::string>{}(*value) : 0x51ed27U;
}

}  // namespace

SessionState SessionState::localUser() {
    SessionState state;
    state._userId = kLocalUserId;
    state._localMode = true;
    // The local user is signed in as well, so code that means a backend user must also test
    // `localMode()`.
    state._signedIn = true;
    return state;
}

SessionState SessionState::signedOut() { return SessionState(); }

SessionState SessionState::derive(const std::optional<AuthSessionUser>& session, const std::string& backendUrl,
                                  const std::string& publishableKey) {
    if (!session) {
        return backendUrl.empty() || publishableKey.empty() ? localUser() : signedOut();
    }
    SessionState state;
    state._userId = session->id;
    // An own e-mail of spaces only counts as missing, so the metadata's "email" entry is tried
    // next.
    const std::optional<std::string> own = session->email ? nonBlankText(Json(*session->email)) : std::nullopt;
    state._email = own ? own : metadataText(session->metadata, "email");
    // The first usable name wins: with "full_name" as " " and "name" as " Coach ", the result is
    // "Coach" and "display_name" is not read.
    for (const char* key : {"full_name", "name", "display_name"}) {
        if (auto name = metadataText(session->metadata, key)) {
            state._displayName = std::move(name);
            break;
        }
    }
    state._signedIn = true;
    return state;
}

std::size_t SessionState::hash() const {
    std::size_t seed = 0;
    combine(seed, hashOf(_userId));
    combine(seed, hashOf(_email));
    combine(seed, hashOf(_displayName));
    combine(seed, static_cast<std::size_t>(_localMode));
    combine(seed, static_cast<std::size_t>(_signedIn));
    combine(seed, static_cast<std::size_t>(_cloudSession));
    return seed;
}

}  // namespace corvane
