#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// The rules every workspace name obeys. Lengths count UTF-16 code units.
namespace WorkspaceNameRules {

inline constexpr std::size_t kMaxLength = 20;
inline constexpr std::size_t kDisplayNamePrefix = 8;
inline constexpr const char* kInvalidMessage = "Name must be between 1 and 20 characters.";

/// Nothing when the trimmed name has 1 to 20 characters; else the message.
std::optional<std::string> validate(std::string_view name);
/// "My workspace" for a blank or missing display name; else its first 8 characters (after
/// trimming) followed by "'s workspace".
std::string defaultName(const std::optional<std::string>& displayName);

}  // namespace WorkspaceNameRules

}  // namespace corvane
