#pragma once

// The three theme modes and their stored names, shared by the theme-mode preference and the texts
// that name a mode.
#include <optional>
#include <string_view>

namespace corvane {

enum class ThemeMode { light, dark, system };

/// "light", "dark", "system".
std::string_view themeModeName(ThemeMode mode);
/// The mode a stored text names exactly; absent or any other text ("Dark", "auto") is system.
ThemeMode themeModeNamed(std::optional<std::string_view> name);

}  // namespace corvane
