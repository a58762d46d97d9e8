#pragma once

#include <string>
#include <string_view>

#include "core/text/utf16.h"

namespace corvane::sports::internal {

/// Upper case of the ASCII letters; other characters are kept. Every code, id and label of the
/// sport tables is ASCII.
inline std::string upperAscii(std::string_view text) {
    return text::upperAscii(text);
}

}  // namespace corvane::sports::internal
