#pragma once

// The caption texts that boards and markers show for a player.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvane::models {

/// The name caption: the trimmed name's last word, or the whole trimmed name when it has one word or
/// its last word is all digits (a name followed by a number); empty for a blank name.
std::string playerLastName(std::string_view name);

/// "183 cm" for a height of 1 cm or more; nothing otherwise.
std::optional<std::string> playerHeightLabel(std::optional<std::int64_t> heightCm);

}  // namespace corvane::models
