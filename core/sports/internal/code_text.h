#pragma once

#include <string>
#include <string_view>

namespace corvane::sports::internal {

/// Upper case of the ASCII letters; other characters are kept. Every code, id and label of the
/// sport tables is ASCII.
inline std::string upperAscii(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return result;
}

}  // namespace corvane::sports::internal
