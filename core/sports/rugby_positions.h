#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace corvane::sports {

/// Rugby codes and shirt numbers.
namespace RugbyPositions {

/// Trimmed, upper-cased and mapped through the rugby composition's aliases.
std::string canonicalCode(std::string_view code);

/// The shirt number of the canonical code ("1" for a prop, "12" for a centre); nothing for a
/// code that has none.
std::optional<std::string> shirtNumber(std::string_view code);

}  // namespace RugbyPositions

}  // namespace corvane::sports
