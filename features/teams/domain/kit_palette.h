#pragma once

// Conversions of kit colours between their stored form (a 32-bit ARGB integer held in a 64-bit
// column), their typed hexadecimal form and the value a look carries.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/painting/kit_look.h"

namespace corvane::teams::KitPalette {

/// The colour of a stored value: its low 32 bits, alpha highest.
KitArgb fromStored(std::int64_t stored);
/// The stored value of a colour: a non-negative integer.
std::int64_t toStored(KitArgb color);

/// The colour written in hexadecimal: trimmed, one leading "#" dropped, then 3 digits (each
/// doubled), 6 (opaque RGB) or 8 (ARGB); anything else, or a non-hexadecimal digit, gives none.
std::optional<KitArgb> tryParseHex(std::string_view text);
/// Six upper-case hexadecimal digits of red, green and blue, without alpha or "#".
std::string hexRgb(KitArgb color);
/// Whether the list holds a colour with the same ARGB value.
bool contains(const std::vector<KitArgb>& colors, KitArgb color);
/// Text or icons on the colour: 0xFF111111 on a light colour (luminance above 0.55), else white.
KitArgb inkOn(KitArgb color);

}  // namespace corvane::teams::KitPalette
