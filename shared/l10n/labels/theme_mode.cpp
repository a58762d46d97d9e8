/*
 * Converts between modes and their names through one table, in which a name's index equals the
 * numeric value of its enumerator.
 */
#include "shared/l10n/labels/theme_mode.h"

#include <array>
#include <cstddef>

namespace corvane {

namespace {

constexpr std::array<std::string_view, 3> kThemeModeNames{"light", "dark", "system"};

}  // namespace

std::string_view themeModeName(ThemeMode mode) {
    return kThemeModeNames[static_cast<std::size_t>(mode)];
}

ThemeMode themeModeNamed(std::optional<std::string_view> name) {
    // An absent name ends the loop before its first pass, so it is never dereferenced.
    for (std::size_t i = 0; name && i < kThemeModeNames.size(); ++i) {
        if (kThemeModeNames[i] == *name) {
            return static_cast<ThemeMode>(i);
        }
    }
    return ThemeMode::system;
}

}  // namespace corvane
