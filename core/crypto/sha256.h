#pragma once

// SHA-256 in plain C++, so that domain code (cache keys of bakes, fingerprints) can hash without Qt.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace corvane::crypto {

using Sha256Digest = std::array<std::uint8_t, 32>;

class Sha256 {
public:
    Sha256();
    void update(std::string_view bytes);
    Sha256Digest finish();

private:
    void compress(const std::uint8_t* block);

    std::array<std::uint32_t, 8> _state;
    std::array<std::uint8_t, 64> _buffer{};
    std::size_t _buffered = 0;
    std::uint64_t _length = 0;
};

Sha256Digest sha256(std::string_view bytes);

/// The digest as 64 lower-case hexadecimal digits.
std::string sha256Hex(std::string_view bytes);
std::string toHex(const Sha256Digest& digest);

}  // namespace corvane::crypto
