#pragma once

// A nickname is how other users find a person: globally unique, chosen once, never changed. These
// are its rules on the device; the backend applies its own as well.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace corvane {

enum class NicknameValidationError { empty, format, reserved };

namespace UserNickname {

/// A lower-case letter, then 2 to 19 lower-case letters, digits or underscores.
inline constexpr const char* kPattern = "^[a-z][a-z0-9_]{2,19}$";
inline constexpr std::array<const char*, 9> kReserved = {"admin",   "administrator", "support", "corvanes", "official",
                                                         "system",  "deleted",       "member",  "coach"};

/// Trimmed, then lower-cased.
std::string normalize(std::string_view nickname);
/// Whether an already normalised nickname matches `kPattern`.
bool matchesPattern(std::string_view normalized);
/// The first rule the normalised nickname breaks, or none.
std::optional<NicknameValidationError> validate(std::string_view nickname);
/// "@" followed by the nickname.
std::string format(std::string_view nickname);

/// The error's code ("nickname.empty", "nickname.format", "nickname.reserved") and English text.
std::string errorCode(NicknameValidationError error);
std::string errorMessage(NicknameValidationError error);

}  // namespace UserNickname

}  // namespace corvane
