#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane {

/// The rules every workspace name obeys. Lengths count UTF-16 code units.
class WorkspaceNameRules {
public:
    WorkspaceNameRules() = delete;

    static constexpr std::size_t kMaxLength = 20;
    static constexpr std::size_t kDisplayNamePrefix = 8;
    static constexpr const char* kInvalidMessage = "Name must be between 1 and 20 characters.";

    /// Nothing when the trimmed name has 1 to 20 characters; else the message.
    static std::optional<std::string> validate(std::string_view name);
    /// "My workspace" for a blank or missing display name; else its first 8 characters (after
    /// trimming) followed by "'s workspace".
    static std::string defaultName(const std::optional<std::string>& displayName);
};

}  // namespace corvane
