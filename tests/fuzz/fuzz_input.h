#pragma once

// What every fuzz entry shares: the input as text, and the boundary each decoder's caller keeps
// (a thrown std::exception is that caller's ordinary error; anything else ends the run).
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string_view>

#include "core/json/json.h"
#include "core/json/json_read.h"

namespace corvane::fuzz {

inline std::string_view textOf(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Runs `decode` as its caller does: an exception is an error value, not a crash.
template <typename F>
void asTheCallerDoes(F&& decode) {
    try {
        decode();
    } catch (const std::exception&) {
    }
}

}  // namespace corvane::fuzz
