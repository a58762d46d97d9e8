/*
 * Turns typed text into a comparable nickname and finds the first rule it breaks. Validation
 * normalises its own input, so callers pass raw text, but it does not hand back the normalised
 * form; whoever stores the nickname has to normalise it again. The functions keep no state, and
 * errors become a code or an English text separately.
 */
#include "features/profiles/domain/user_nickname.h"

#include <algorithm>

#include "core/text/utf16.h"

namespace corvane {

std::string UserNickname::normalize(std::string_view nickname) {
    // Lower-casing beyond ASCII could only produce letters the pattern refuses anyway.
    return text::lowerAscii(text::trim(nickname));
}

bool UserNickname::matchesPattern(std::string_view normalized) {
    // The length test comes first because front() needs a non-empty view. "ab" fails with 2
    // characters, "a_1" passes, and "1ab" fails on its first character.
    if (normalized.size() < 3 || normalized.size() > 20 || normalized.front() < 'a' || normalized.front() > 'z') {
        return false;
    }
    return std::all_of(normalized.begin() + 1, normalized.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::optional<NicknameValidationError> UserNickname::validate(std::string_view nickname) {
    const std::string normalized = normalize(nickname);
    if (normalized.empty()) {
        return NicknameValidationError::empty;
    }
    if (!matchesPattern(normalized)) {
        return NicknameValidationError::format;
    }
    // Works on the normalised text, so " Admin " becomes "admin" and is refused. Only whole names
    // count: "admin1" passes.
    if (std::find(kReserved.begin(), kReserved.end(), normalized) != kReserved.end()) {
        return NicknameValidationError::reserved;
    }
    return std::nullopt;
}

std::string UserNickname::format(std::string_view nickname) { return "@" + std::string(nickname); }

std::string UserNickname::errorCode(NicknameValidationError error) {
    switch (error) {
        case NicknameValidationError::empty:
            return "nickname.empty";
        case NicknameValidationError::format:
            return "nickname.format";
        case NicknameValidationError::reserved:
            break;
    }
    return "nickname.reserved";
}

std::string UserNickname::errorMessage(NicknameValidationError error) {
    switch (error) {
        case NicknameValidationError::empty:
            return "Choose a nickname.";
        case NicknameValidationError::format:
            return "Use 3-20 characters, start with a letter, and use only letters, numbers, or underscores.";
        case NicknameValidationError::reserved:
            break;
    }
    return "That nickname is reserved.";
}

}  // namespace corvane
