/*
 * Checks workspace names and builds a default one, trimming the input first in both cases.
 */
#include "features/workspaces/domain/workspace_name_rules.h"

#include "core/text/utf16.h"

namespace corvane {

std::optional<std::string> WorkspaceNameRules::validate(std::string_view name) {
    const std::size_t length = text::utf16Length(text::trim(name));
    if (length >= 1 && length <= kMaxLength) {
        return std::nullopt;
    }
    return std::string(kInvalidMessage);
}

std::string WorkspaceNameRules::defaultName(const std::optional<std::string>& displayName) {
    const std::string trimmed = displayName ? text::trim(*displayName) : std::string();
    if (trimmed.empty()) {
        return "My workspace";
    }
    // At most 8 units of the name plus the 12 of the suffix give 20, exactly kMaxLength.
    return text::truncateUtf16(trimmed, kDisplayNamePrefix) + "'s workspace";
}

}  // namespace corvane
